/*
 * Matches word-end rows against the glyphs before the caret, turns the first matching row into
 * edit steps, and checks row lists for mistakes. Match picks the row for the active kind of box,
 * and Run turns that row's spans, repaint and caret move into a step list handed to MakeRow.
 * Problems and Overlaps use Meet to find rows that one window could satisfy together.
 */
#include "engine/wordend/word_end_rule.h"

#include <algorithm>
#include <optional>

namespace engine::wordend {

using rules::In;

namespace {

// Two rows that some window satisfies both, in one kind of box.
bool Meet(const WordEndRule& a, const WordEndRule& b, bool findBox) {
  // Slot k + 1 is the anchor. Past a row's own anchor At gives any glyph, so the shorter row sets
  // no condition there.
  const int reach = std::max(a.k, b.k) + 1;
  for (int slot = 1; slot <= reach; ++slot) {
    const Cell& x = a.At(slot);
    const Cell& y = b.At(slot);
    bool any = false;
    // Each slot is tested on its own, so a shared code in every slot is enough for one window to
    // match both rows.
    for (int code = 0; code < 256 && !any; ++code)
      any = x.Matches(code, findBox) && y.Matches(code, findBox);
    if (!any) return false;
  }
  return true;
}

}  // namespace

const WordEndRule* WordEndList::Match(const rules::Ctx& c) const {
  const bool findBox = c.e.InFindBox();
  const In here = findBox ? In::Find : In::Doc;
  // Rows are tried in list order and the first match wins, so an earlier row hides any later row
  // that the same window satisfies.
  for (const WordEndRule& r : rows_) {
    if (!r.InBox(here)) continue;
    bool all = true;
    for (int slot = 1; slot <= r.k + 1 && all; ++slot) all = r.At(slot).Matches(c.P(slot), findBox);
    if (all) return &r;
  }
  return nullptr;
}

bool WordEndList::Run(rules::Ctx& c) const {
  const WordEndRule* r = Match(c);
  if (!r) return false;
  using namespace rules;
  // The first span starts s before the caret; when n is 0 nothing is selected and the codes are
  // inserted there.
  Steps steps{SelStartAt(-r->s)};
  if (r->n > 0) steps.push_back(SelLength(r->n));
  steps.push_back(SelText(r->codes.List()));
  if (r->further) {
    steps.push_back(SelStartAt(r->j));
    steps.push_back(SelLength(r->len));
    steps.push_back(SelText(r->more.List()));
  }
  if (r->repaint) steps.push_back(Refresh());
  if (r->move) steps.push_back(CaretMove(r->move));
  // The row's index in the list is passed along with its id.
  MakeRow(name_, r->id, static_cast<int>(r - rows_.data()), steps, c);
  return true;
}

std::vector<rules::RowKey> WordEndList::RowKeys() const { return rules::RowKeysOf(rows_); }

std::vector<std::string> WordEndList::Problems() const {
  std::vector<std::string> problems;
  auto say = [&](const WordEndRule& r, const std::string& what) {
    problems.push_back(rules::Place(r.where) + name_ + " row " + r.id.Text() + ": " + what);
  };
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const WordEndRule& r = rows_[i];
    // Checked refuses this, and a stray code below, where a list is built;
    // these find them in rows that came another way (the tests' slips).
    if (i > 0 && r.id < rows_[i - 1].id)
      say(r, "out of order, after row " + rows_[i - 1].id.Text());
    if (r.k < 1 || r.k + 1 > rules::kMaxSlot) say(r, "pattern length out of the window");
    if (const std::optional<int> code = r.stray())
      say(r, "glyph code " + std::to_string(*code) + " is outside 0..255");
    if (r.s < 1 || r.s > r.k || r.n < 0 || r.n > r.s) say(r, "first span outside the word");
    for (int slot = 1; slot <= r.k; ++slot)
      if (r.At(slot).Accepts().contains(32)) say(r, "a pattern place accepts a space");
    // The caret ends at the word's end: behind the last span, m more.
    const int end = -r.n + r.codes.size + (r.further ? r.more.size - r.len : 0);
    const int caret = -r.s + r.codes.size + (r.further ? r.j + r.more.size : 0) + r.move;
    if (caret != end) say(r, "the caret does not end at the word's end");
    if (r.further && (r.j < 0 || -r.s + r.j + r.len > -r.n))
      say(r, "second span outside the word");
    for (std::size_t p = 0; p < i; ++p) {
      const WordEndRule& q = rows_[p];
      for (In box : {In::Doc, In::Find}) {
        if (!r.InBox(box) || !q.InBox(box)) continue;
        if (q.id == r.id)
          say(r, "id repeated");
        else if (Meet(q, r, box == In::Find))
          say(r, "a window matches row " + q.id.Text() + " too");
        // Only the first kind of box that holds both rows is checked.
        break;  // one report for a pair
      }
    }
  }
  return problems;
}

std::vector<std::string> WordEndList::Overlaps(const WordEndList& other) const {
  std::vector<std::string> problems;
  for (const WordEndRule& a : rows_)
    for (const WordEndRule& b : other.rows_)
      for (In box : {In::Doc, In::Find})
        if (a.InBox(box) && b.InBox(box) && Meet(a, b, box == In::Find))
          problems.push_back(rules::Place(a.where) + name_ + " row " + a.id.Text() + " and " +
                             other.name_ + " row " + b.id.Text() +
                             ": one window matches both");
  return problems;
}

}  // namespace engine::wordend
