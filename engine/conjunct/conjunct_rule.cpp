#include "engine/conjunct/conjunct_rule.h"

namespace engine::conjunct {

using rules::In;

namespace {

// The box writes of a row's edit, each placed from the caret the write
// before it left.
rules::Steps StepsOf(const ConjunctRule& r) {
  using namespace rules;
  switch (r.edit) {
    case Edit::Replace:
      return {SelStartAt(-r.n), SelLength(r.n), SelText(r.codes.List())};
    case Edit::ClearWrite:
      return {SelStartAt(-r.n), SelLength(r.n), SelText({}), SelText(r.codes.List())};
    case Edit::Rewrite:
      return {SelStartAt(-r.n), SelLength(1), SelText(r.codes.List()), SelStartAt(r.n - 1)};
    case Edit::Join:
      return {SelStartAt(-2), SelLength(2),           SelText({}),
              SelStartAt(-1), SelText(r.codes.List(0, 1)),
              SelStartAt(1),  SelText(r.codes.List(1, 1))};
    case Edit::Split:
      return {SelStartAt(-3), SelLength(1), SelText({}), SelStartAt(1), SelLength(1), SelText({}),
              SelText(r.codes.List())};
    case Edit::EndFalse:
      break;
  }
  return {};
}

// The glyphs a cell accepts in one kind of box.
GlyphSet Accepted(const Cell& cell, bool findBox) {
  GlyphSet s;
  for (int code = 0; code < 256; ++code)
    if (cell.Matches(code, findBox)) s.add({code});
  return s;
}

// How far back the row's edit reaches: the farthest slot it writes or moves
// a glyph across (0 for none).
int Reach(const ConjunctRule& r) {
  switch (r.edit) {
    case Edit::Replace:
    case Edit::ClearWrite:
    case Edit::Rewrite:
      return r.n;
    case Edit::Join:  // guarded: no edit when Prev3 ends a word
      return 2;
    case Edit::Split:
      return 3;
    case Edit::EndFalse:
      break;
  }
  return 0;
}

}  // namespace

ConjunctTable::ConjunctTable(const char* name, CheckedRows rows)
    : name_(name), rows_(rows.rows()) {
  for (const ConjunctRule& r : rows_) {
    if (r.InBox(In::Doc)) lastDoc_ = lastDoc_ | Accepted(r.p1, false);
    if (r.InBox(In::Find)) lastFind_ = lastFind_ | Accepted(r.p1, true);
  }
}

const ConjunctRule* ConjunctTable::Match(const rules::Ctx& c) const {
  const bool findBox = c.e.InFindBox();
  const GlyphCode p1 = c.P(1), p2 = c.P(2), p3 = c.P(3);
  if (!(findBox ? lastFind_ : lastDoc_).contains(p1)) return nullptr;
  const In here = findBox ? In::Find : In::Doc;
  for (const ConjunctRule& r : rows_)
    if (r.InBox(here) && r.p1.Matches(p1, findBox) && r.p2.Matches(p2, findBox) &&
        r.p3.Matches(p3, findBox))
      return &r;
  return nullptr;
}

bool ConjunctTable::Run(rules::Ctx& c) const {
  const ConjunctRule* r = Match(c);
  if (!r) return false;
  rules::Steps steps;
  // A sign never moves in front of a boundary or before the text: the row
  // holds, but the text stays as it is. Boundary is IsBoundary, as for the
  // InWord slots: a sign stays behind a 39 or 87 too.
  if (!(r->edit == Edit::Join && IsBoundary(c.P(3)))) steps = StepsOf(*r);
  if (r->repaint && !steps.empty()) steps.push_back(rules::Refresh());
  rules::MakeRow(name_, r->id, static_cast<int>(r - rows_.data()), steps, c);
  return r->edit != Edit::EndFalse;
}

std::vector<rules::RowKey> ConjunctTable::RowKeys() const { return rules::RowKeysOf(rows_); }

std::vector<std::string> ConjunctTable::Problems() const {
  std::vector<std::string> problems;
  auto say = [&](const ConjunctRule& r, const std::string& what) {
    problems.push_back(rules::Place(r.where) + name_ + " row " + r.id.Text() + ": " + what);
  };
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const ConjunctRule& r = rows_[i];
    bool fits = false;
    switch (r.edit) {
      case Edit::Replace:
      case Edit::ClearWrite:
        fits = r.n >= 1 && r.n <= 3 && r.codes.size >= 1;
        break;
      case Edit::Rewrite:
        fits = (r.n == 2 || r.n == 3) && r.codes.size == 1;
        break;
      case Edit::Join:
      case Edit::Split:
        fits = r.codes.size == 2;
        break;
      case Edit::EndFalse:
        fits = r.codes.size == 0 && !r.repaint;
        break;
    }
    if (!fits) say(r, "the edit does not fit its kind");
    // Before the text a slot reads as a space: a row whose edit reaches a
    // slot that may hold one would write before the text.
    if (Reach(r) > 0 && r.At(Reach(r)).Accepts().contains(32))
      say(r, "the edit reaches a slot that may be before the text");
    for (std::size_t p = 0; p < i; ++p) {
      const ConjunctRule& q = rows_[p];
      for (In box : {In::Doc, In::Find}) {
        if (!r.InBox(box) || !q.InBox(box)) continue;
        const bool find = box == In::Find;
        bool within = true;
        for (int slot = 1; slot <= 3 && within; ++slot)
          within = Accepted(r.At(slot), find).within(Accepted(q.At(slot), find));
        if (within) {
          say(r, "every window it matches is row " + q.id.Text() + "'s");
          break;
        }
      }
    }
  }
  return problems;
}

}  // namespace engine::conjunct
