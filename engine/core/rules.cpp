/*
 * Builds the conditions and steps the rule tables are written with, and runs those tables. Besides
 * its function, each condition and step carries traits: the farthest slot it reads, a glyph code
 * outside 0..255, whether it edits, and the rows it jumps to. The makers and operators combine
 * these traits so that CheckTable can report them per row. Run tries a table's rows in order for
 * the active kind of box. MakeRow first rehearses a row's edits on a scratch box, so that a row
 * with a refused edit makes none of its edits but still sets its flags and settles the key.
 */
#include "engine/core/rules.h"

#include <algorithm>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string_view>

#include "engine/core/scratch_box.h"

namespace engine::rules {

// Rule 12 with extra 2 gives "12b"; After keeps extra within 1..26, so the letter stays within a
// to z.
std::string RowId::Text() const {
  std::string text = std::to_string(rule_);
  if (extra_ > 0) text += static_cast<char>('a' + extra_ - 1);
  return text;
}
std::ostream& operator<<(std::ostream& out, const RowId& id) { return out << id.Text(); }

std::string FileLine(const Where& where) {
  // The build names files from the project's root; a compiler cache that
  // hands the compiler paths relative to the build's sub-folder leaves
  // "../" in front, which the root does without.
  std::string_view file = where.file_name();
  while (file.starts_with("../")) file.remove_prefix(3);
  return std::string(file) + ":" + std::to_string(where.line());
}

std::string Place(const Where& where) { return FileLine(where) + ": "; }

Cond operator&&(Cond a, Cond b) {
  // The combined condition reads as far back as the farther of the two, and keeps the stray that
  // FirstStray picks from both.
  int reach = std::max(a.reach(), b.reach());
  std::optional<int> stray = FirstStray(a.stray(), b.stray());
  // b is evaluated only when a holds, by C++ short-circuiting.
  return Cond([a = std::move(a), b = std::move(b)](const Ctx& c) { return a(c) && b(c); }, reach,
              stray);
}
Cond operator||(Cond a, Cond b) {
  int reach = std::max(a.reach(), b.reach());
  std::optional<int> stray = FirstStray(a.stray(), b.stray());
  return Cond([a = std::move(a), b = std::move(b)](const Ctx& c) { return a(c) || b(c); }, reach,
              stray);
}
Cond operator!(Cond a) {
  int reach = a.reach();
  std::optional<int> stray = a.stray();
  return Cond([a = std::move(a)](const Ctx& c) { return !a(c); }, reach, stray);
}

namespace {
// A slot compared with a number: anything but a glyph code is a stray.
std::optional<int> StrayCode(int code) {
  if (IsGlyphCode(code)) return std::nullopt;
  return code;
}
}  // namespace

Cond Slot::operator==(int code) const {
  // The reach is the slot that is read: a row testing P3 needs three codes before the caret.
  return Cond([k = k, code](const Ctx& c) { return c.P(k) == code; }, k, StrayCode(code));
}
Cond Slot::operator!=(int code) const {
  return Cond([k = k, code](const Ctx& c) { return c.P(k) != code; }, k, StrayCode(code));
}
Cond Slot::operator==(Slot other) const {
  // Comparing two slots names no code, so it has no stray.
  return Cond([k = k, o = other.k](const Ctx& c) { return c.P(k) == c.P(o); }, std::max(k, other.k));
}
Cond Slot::in(const GlyphSet& set) const {
  return Cond([k = k, set](const Ctx& c) { return set(c.P(k)); }, k, set.stray());
}
Cond Slot::notIn(const GlyphSet& set) const {
  return Cond([k = k, set](const Ctx& c) { return !set(c.P(k)); }, k, set.stray());
}
Cond Slot::is(const Cell& cell) const {
  // The box kind is passed along because a cell may match differently in a find box.
  return Cond([k = k, cell](const Ctx& c) { return cell.Matches(c.P(k), c.e.InFindBox()); }, k,
              cell.stray());
}

#define ENGINE_NUM_OP(op)                                                          \
  Cond Num::operator op(std::int32_t v) const {                                    \
    return Cond([r = read, v](const Ctx& c) { return r(c) op v; });                \
  }
// The numeric comparisons read no glyph slot, so they add no reach and no stray.
ENGINE_NUM_OP(==)
ENGINE_NUM_OP(!=)
ENGINE_NUM_OP(<)
ENGINE_NUM_OP(<=)
ENGINE_NUM_OP(>)
ENGINE_NUM_OP(>=)
#undef ENGINE_NUM_OP


namespace {
std::uint8_t MarkBit(int mark) {
  // Marks are the eight bits of Ctx::marks. A bad mark throws when Marked or Mark builds its step,
  // not when the row runs.
  if (mark < 0 || mark > 7) throw std::logic_error("a mark is 0 to 7, not " + std::to_string(mark));
  return static_cast<std::uint8_t>(1u << mark);
}
}  // namespace

Cond On(Flag f) {
  return Cond([f](const Ctx& c) { return c.e.flags[f]; });
}
Cond Off(Flag f) {
  return Cond([f](const Ctx& c) { return !c.e.flags[f]; });
}
Cond WasOn(Flag f) {
  // Reads the flags as they stood on entry, not as earlier rows of this run left them.
  return Cond([f](const Ctx& c) { return c.entry[f]; });
}
Cond Marked(int mark) {
  return Cond([bit = MarkBit(mark)](const Ctx& c) { return (c.marks & bit) != 0; });
}

namespace {

Cond Pattern(std::vector<Cell> cells) {
  // The reach is the number of cells.
  int n = static_cast<int>(cells.size());
  std::optional<int> stray;
  for (const Cell& cell : cells) stray = FirstStray(stray, cell.stray());
  return Cond(
      [cells = std::move(cells)](const Ctx& c) {
        int n = static_cast<int>(cells.size());
        bool find = c.e.InFindBox();
        // cells[0] is the code farthest from the caret: with three cells, cells[0] is tested
        // against P3 and cells[2] against P1.
        for (int i = 0; i < n; ++i)
          if (!cells[i].Matches(c.P(n - i), find)) return false;
        return true;
      },
      n, stray);
}

}  // namespace

Cond Ends(std::initializer_list<Cell> cells) { return Pattern(std::vector<Cell>(cells)); }

Cond WordAfter(const Cell& boundary, std::initializer_list<Cell> cells) {
  std::vector<Cell> all;
  all.reserve(cells.size() + 1);
  // The boundary goes first, so it is tested against the slot just before the word's first cell.
  all.push_back(boundary);
  all.insert(all.end(), cells.begin(), cells.end());
  return Pattern(std::move(all));
}

Cond Word(std::initializer_list<Cell> cells) { return WordAfter(IsBoundary, cells); }

Cond Typed(int code) {
  return Cond([code](const Ctx& c) { return c.e.win.TypedKey == code; });
}


Code Minus32(Slot s) {
  // A result outside 0..255 is not checked here; Eval drops it when it writes.
  return Code([k = s.k](const Ctx& c) { return c.P(k) - 32; });
}
Code Pick(Cond cond, int ifTrue, int ifFalse) {
  // Both constants are checked as well as the condition, since either one may be written.
  std::optional<int> stray =
      FirstStray(cond.stray(), FirstStray(Code::Stray(ifTrue), Code::Stray(ifFalse)));
  return Code(
      [cond = std::move(cond), ifTrue, ifFalse](const Ctx& c) {
        return cond(c) ? ifTrue : ifFalse;
      },
      stray);
}
Code ByClass(Slot s, std::initializer_list<std::pair<GlyphSet, int>> forms, int otherwise) {
  std::vector<std::pair<GlyphSet, int>> list(forms);
  std::optional<int> stray;
  for (const auto& [set, form] : list)
    stray = FirstStray(stray, FirstStray(set.stray(), Code::Stray(form)));
  stray = FirstStray(stray, Code::Stray(otherwise));
  return Code(
      [k = s.k, list = std::move(list), otherwise](const Ctx& c) {
        // The first set that holds the slot's code wins, so the order of the forms matters.
        for (const auto& [set, form] : list)
          if (set(c.P(k))) return form;
        return otherwise;
      },
      stray);
}

namespace {

// Evaluates a code list; `skip` when every listed code came out as no code,
// so that a sign that has no form is not written at all.
GlyphString Eval(const CodeList& codes, const Ctx& c, bool& skip) {
  GlyphString out;
  out.reserve(codes.size());
  for (const Code& code : codes) {
    int v = code(c);
    // A value outside 0..255 means no code and is dropped: the codes {101, -1} write only 101.
    if (v >= 0 && v <= 255) out.push_back(static_cast<GlyphCode>(v));
  }
  // An empty list is never a skip. A list whose every code was dropped is a skip, and the edit
  // then succeeds without touching the box.
  skip = !codes.empty() && out.empty();
  return out;
}

// The first stray of the codes an edit writes.
std::optional<int> StrayIn(std::initializer_list<const CodeList*> lists) {
  std::optional<int> stray;
  for (const CodeList* list : lists)
    for (const Code& code : *list) stray = FirstStray(stray, code.stray());
  return stray;
}

Step Edit(std::function<bool(Ctx&)> edit, std::optional<int> stray = {}) {
  return Step(
      [edit = std::move(edit)](Ctx& c) {
        // Once an edit of the row fails, the row's later edits are not tried; an edit that returns
        // false marks the row as blocked.
        if (!c.blocked && !edit(c)) c.blocked = true;
      },
      StepTraits{true, {}, stray});
}

}  // namespace

Step InsertAtCaret(CodeList codes) {
  std::optional<int> stray = StrayIn({&codes});
  return Edit(
      [codes = std::move(codes)](Ctx& c) {
        bool skip;
        GlyphString s = Eval(codes, c, skip);
        // A skipped insertion counts as done, so it does not block the row.
        return skip || engine::InsertAtCaret(c.e, s);
      },
      stray);
}

Step Replace(int k, int n, CodeList codes) {
  std::optional<int> stray = StrayIn({&codes});
  return Edit(
      [k, n, codes = std::move(codes)](Ctx& c) {
        bool skip;
        GlyphString s = Eval(codes, c, skip);
        return skip || ReplaceBeforeCaret(c.e, k, n, s);
      },
      stray);
}

Step InsertBeforeCluster(int k, CodeList sign, CodeList tail) {
  std::optional<int> stray = StrayIn({&sign, &tail});
  return Edit(
      [k, sign = std::move(sign), tail = std::move(tail)](Ctx& c) {
        bool skipSign, skipTail;
        GlyphString s = Eval(sign, c, skipSign);
        GlyphString t = Eval(tail, c, skipTail);
        // Only a skipped sign skips the whole insertion; t is written even when every tail code
        // was dropped, and is then empty.
        return skipSign || engine::InsertBeforeCluster(c.e, k, s, t);
      },
      stray);
}

Step CaretMove(int j) {
  return Edit([j](Ctx& c) { return MoveCaret(c.e, j); });
}
Step SelStartAt(int j) {
  // j counts from the caret, so SelStartAt(-2) puts the selection's start two codes before it.
  return Edit([j](Ctx& c) { return engine::SelStartAt(c.e, c.e.win.CaretPos + j); });
}
Step SelLength(int n) {
  return Edit([n](Ctx& c) { return SelLengthOf(c.e, n); });
}
Step SelText(CodeList codes) {
  std::optional<int> stray = StrayIn({&codes});
  return Edit(
      [codes = std::move(codes)](Ctx& c) {
        bool skip;
        GlyphString s = Eval(codes, c, skip);
        // The step returns true whether or not it writes, so it never blocks the row.
        if (!skip) engine::SelText(c.e, s);
        return true;
      },
      stray);
}
Step Refresh() {
  return Step([](Ctx& c) {
    // Only the document box is repainted; in a find box the step does nothing.
    if (!c.e.InFindBox()) c.e.Refresh();
  });
}

Step Set(Flag f) {
  return Step([f](Ctx& c) { c.e.flags[f] = true; });
}
Step Clear(Flag f) {
  return Step([f](Ctx& c) { c.e.flags[f] = false; });
}
Step Swallow() {
  return Step([](Ctx& c) {
    // Zeroing the key keeps the box from typing it; a context with no key has nothing to swallow.
    if (c.key) *c.key = 0;
  });
}
Steps Own(Steps edit) {
  // Swallow runs before any of the edit's own steps.
  edit.insert(edit.begin(), Swallow());
  return edit;
}
Step Refill() {
  return Step([](Ctx& c) { c.e.Refill(); });
}
Step Call(std::function<void(Ctx&)> routine) {
  return Step(std::move(routine), StepTraits{true, {}, {}});
}
Step HostCall(std::function<void(EngineHost&)> op) {
  return Step([op = std::move(op)](Ctx& c) {
    // Host calls are held back during a rehearsal, so a row tried on the scratch box reaches the
    // host only when it is made.
    if (!c.e.Rehearsing()) op(c.e.Host());
  });
}
Step Mark(int mark) {
  return Step([bit = MarkBit(mark)](Ctx& c) { c.marks |= bit; });
}
Step EndKey() {
  return Step([](Ctx& c) { c.keyEnded = true; });
}
Step Stage(std::function<void(Ctx&)> routine) { return Step(std::move(routine)); }
Step GoTo(RowId id) {
  // The target is listed in the traits so that CheckTable can test that a later row bears that id;
  // the step itself edits nothing.
  return Step([id](Ctx& c) { c.jump = id; }, StepTraits{false, {id}, {}});
}
Step PassOn() {
  return Step([](Ctx& c) { c.passOn = true; });
}
Step If(Cond when, Steps then, Steps otherwise) {
  Step::Traits traits;
  traits.stray = when.stray();
  // The If step carries the traits of both branches, since either one may run.
  for (const Steps* branch : {&then, &otherwise})
    for (const Step& step : *branch) {
      traits.edits = traits.edits || step.traits().edits;
      traits.targets.insert(traits.targets.end(), step.traits().targets.begin(),
                            step.traits().targets.end());
      traits.stray = FirstStray(traits.stray, step.traits().stray);
    }
  return Step(
      [when = std::move(when), then = std::move(then), otherwise = std::move(otherwise)](Ctx& c) {
        // The condition is read when the step runs, on the context as the earlier steps left it.
        for (const Step& step : when(c) ? then : otherwise) step(c);
      },
      std::move(traits));
}

namespace {

Rule Make(RowId id, Cond when, Steps then, In box, bool goesOn, const Where& where) {
  Rule r{id, std::move(when), std::move(then), box, goesOn, false, {}, {}, where};
  r.stray = r.when.stray();
  // A row edits if any of its steps does; its targets and its stray gather those of its condition
  // and of every step.
  for (const Step& step : r.then) {
    r.edits = r.edits || step.traits().edits;
    r.targets.insert(r.targets.end(), step.traits().targets.begin(), step.traits().targets.end());
    r.stray = FirstStray(r.stray, step.traits().stray);
  }
  return r;
}

std::vector<const ListedTable*>& Registry() {
  // A function-local static, so tables that register during the static initialisation of other
  // files find the list already built.
  static std::vector<const ListedTable*> tables;
  return tables;
}

bool Applies(const Rule& rule, In here) { return rule.box == In::Both || rule.box == here; }

// The steps of a row on whatever box is active; true when an edit was refused.
bool Make(const Steps& steps, Ctx& c) {
  // Each row starts unblocked and with no jump.
  c.blocked = false;
  c.jump.reset();
  for (const Step& step : steps) step(c);
  return c.blocked;
}

// Runs `act` in a rehearsal (Engine::Rehearse) and puts back all that the
// context holds too, and returns what `act` returned.
template <class Act>
auto Rehearse(Ctx& c, Act act) {
  std::int16_t* const realKey = c.key;
  const bool blocked = c.blocked;
  const std::optional<RowId> jump = c.jump;
  const bool passOn = c.passOn;
  const bool keyEnded = c.keyEnded;
  const std::uint8_t marks = c.marks;
  // The key is pointed at a local copy, so a Swallow during the rehearsal leaves the real key
  // alone; every context field a step may set is saved here and restored below.
  std::int16_t key = realKey ? *realKey : 0;
  c.key = realKey ? &key : nullptr;

  auto result = c.e.Rehearse(c.e.Box(), act);

  c.key = realKey;
  c.blocked = blocked;
  c.jump = jump;
  c.passOn = passOn;
  c.keyEnded = keyEnded;
  c.marks = marks;
  return result;
}

// True when one of the row's edits would be refused.
bool Refused(const Steps& steps, Ctx& c) {
  // Make's verdict after all the steps ran on the scratch box.
  const bool refused = Rehearse(c, [&](const ScratchBox&) { return Make(steps, c); });
  // After the restore, jump and passOn are cleared whatever they held before.
  c.jump.reset();
  c.passOn = false;
  return refused;
}

}  // namespace

Step CallWriting(std::function<void(Ctx&)> routine) {
  return Step(
      [routine = std::move(routine)](Ctx& c) {
        if (c.blocked) return;  // the row makes no edit: nothing is handed on
        // The routine is first run on the scratch box. It is run for real only if it wrote there;
        // otherwise the row is blocked.
        const bool writes = Rehearse(c, [&](const ScratchBox& scratch) {
          routine(c);
          return scratch.Writes() > 0;
        });
        if (writes)
          routine(c);
        else
          c.blocked = true;
      },
      StepTraits{true, {}, {}});
}

Rule Row(RowId id, Cond when, Steps then, Where where) {
  return Make(id, std::move(when), std::move(then), In::Both, false, where);
}
Rule DocRow(RowId id, Cond when, Steps then, Where where) {
  return Make(id, std::move(when), std::move(then), In::Doc, false, where);
}
Rule FindRow(RowId id, Cond when, Steps then, Where where) {
  return Make(id, std::move(when), std::move(then), In::Find, false, where);
}
Rule GoOn(RowId id, Cond when, Steps then, In box, Where where) {
  return Make(id, std::move(when), std::move(then), box, true, where);
}

ListedTable::ListedTable() { Registry().push_back(this); }
// Tables remove themselves when destroyed, so AllTables lists only tables that exist.
ListedTable::~ListedTable() { std::erase(Registry(), this); }
const std::vector<const ListedTable*>& AllTables() { return Registry(); }

RuleTable::Entry::Entry(Rows r) : rows(r.block()) {
  // Rows whose firstId is 0 keep the ids they were written with. Otherwise they are numbered from
  // firstId on: 12a gives 12a, 12b, 12c.
  if (r.firstId == 0) return;
  RowId id = r.firstId;
  for (Rule& rule : rows) {
    rule.id = id;
    id = id.Next();
  }
}

RuleTable::RuleTable(const char* tableName, std::initializer_list<Entry> entries)
    : name(tableName) {
  // The entries' rows are joined in order; CheckTable checks their ids, not this constructor.
  for (const Entry& entry : entries) rules.insert(rules.end(), entry.rows.begin(), entry.rows.end());
}

std::vector<RowKey> RuleTable::RowKeys() const {
  std::vector<RowKey> keys;
  keys.reserve(rules.size());
  for (const Rule& r : rules) keys.push_back({r.id, r.box, r.where});
  return keys;
}

std::vector<std::string> RuleTable::Problems() const { return CheckTable(*this); }

std::vector<std::string> CheckTable(const RuleTable& t) {
  std::vector<std::string> problems;
  auto say = [&](const Rule& r, const std::string& what) {
    problems.push_back(Place(r.where) + t.name + " row " + r.id.Text() + ": " + what);
  };
  auto boxName = [](In box) { return box == In::Doc ? "document box" : "find boxes"; };
  // Index 0 is the document box and index 1 the find boxes; a row that applies to both is counted
  // in each.
  std::set<RowId> seen[2];  // ids met so far in the document box, in the find boxes
  std::optional<RowId> last[2];  // the last id but 0 met so far in each
  for (std::size_t i = 0; i < t.rules.size(); ++i) {
    const Rule& r = t.rules[i];
    // The rule numbers ascend in each kind of box, so that a row stands
    // where its rule is tried; row 0 (upkeep) stands anywhere.
    std::optional<RowId> before[2];  // a later id before it, per box
    for (In box : {In::Doc, In::Find}) {
      if (!Applies(r, box)) continue;
      const int b = box == In::Find;
      // A repeat is reported per box: a Row that repeats a DocRow's id is reported for the
      // document box only.
      if (!seen[b].insert(r.id).second)
        say(r, std::string("id repeated in the ") + boxName(box));
      else if (r.id != RowId(0) && last[b] && *last[b] > r.id)
        before[b] = last[b];
      // last keeps the highest id seen. So for rows 1, 5, 3, 4, both 3 and 4 are said to follow 5.
      if (r.id != RowId(0)) last[b] = std::max(r.id, last[b].value_or(r.id));
    }
    // When both boxes find the same later id, the message names that id once; otherwise the
    // message names each box.
    if (before[0] && before[1] && *before[0] == *before[1])
      say(r, "out of order, after row " + before[0]->Text());
    else if (before[0] && before[1])
      say(r, "out of order, after row " + before[0]->Text() + " in the document box and row " +
                 before[1]->Text() + " in the find boxes");
    else if (before[0] || before[1])
      say(r, "out of order, after row " + (before[0] ? before[0] : before[1])->Text() + " in the " +
                 boxName(before[0] ? In::Doc : In::Find));
    // kMaxSlot bounds how far back before the caret a condition may read.
    if (r.when.reach() > kMaxSlot) say(r, "reads beyond Prev11");
    if (r.stray) say(r, "glyph code " + std::to_string(*r.stray) + " is outside 0..255");
    for (RowId target : r.targets) {
      const bool anywhere = std::any_of(t.rules.begin(), t.rules.end(),
                                        [&](const Rule& q) { return q.id == target; });
      if (!anywhere) {
        say(r, "goes to row " + target.Text() + ": no row " + target.Text() + " in this table");
        continue;
      }
      // Run looks for the target among the later rows of the box it runs in.
      bool later[2] = {false, false};  // in the document box, in the find boxes
      // A jump must land on a later row that applies in each box the jumping row runs in. A target
      // found only earlier, or only for the other box, is reported for that box.
      for (std::size_t j = i + 1; j < t.rules.size(); ++j)
        if (t.rules[j].id == target)
          for (In box : {In::Doc, In::Find}) later[box == In::Find] |= Applies(t.rules[j], box);
      const bool noDoc = Applies(r, In::Doc) && !later[0];
      const bool noFind = Applies(r, In::Find) && !later[1];
      const std::string what = "goes to row " + target.Text() + ", which is not a later row";
      if (noDoc && noFind)
        say(r, what);
      else if (noDoc || noFind)
        say(r, what + " in the " + (noDoc ? "document box" : "find boxes"));
    }
  }
  return problems;
}

void MakeRow(const char* table, RowId id, int place, const Steps& steps, bool edits, Ctx& c) {
  // The row is recorded as fired before its steps run, even when its edits are then refused.
  c.e.NoteFired(table, id, place);
  // Rows without edits skip the rehearsal.
  if (edits && Refused(steps, c)) {
    // No edit at all; the flags, the calls and the key's outcome stand.
    c.blocked = true;
    c.jump.reset();
    // With blocked already true, each Edit step and each CallWriting step returns at once, while
    // flags, marks, Swallow and jumps still take effect.
    for (const Step& step : steps) step(c);
  } else {
    Make(steps, c);
  }
  // blocked never outlives the row, so the next row starts clear.
  c.blocked = false;
}

void MakeRow(const char* table, RowId id, int place, const Steps& steps, Ctx& c) {
  bool edits = false;
  // The edits flag is gathered from the steps' traits when the caller has none worked out in
  // advance.
  for (const Step& step : steps) edits = edits || step.traits().edits;
  MakeRow(table, id, place, steps, edits, c);
}

bool Run(const RuleTable& table, Ctx& c) {
  // The box kind is read once for the whole run.
  const In here = c.e.InFindBox() ? In::Find : In::Doc;
  const std::size_t n = table.rules.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Rule& rule = table.rules[i];
    if (!Applies(rule, here) || !rule.when(c)) continue;
    MakeRow(table.name, rule.id, static_cast<int>(i), rule.then, rule.edits, c);
    // PassOn ends the table with false, the same result as when no row matched.
    if (c.passOn) {
      c.passOn = false;
      c.jump.reset();
      return false;
    }
    if (c.jump) {
      std::size_t j = i + 1;
      while (j < n && !(table.rules[j].id == *c.jump && Applies(table.rules[j], here))) ++j;
      if (j == n)
        throw std::logic_error(Place(rule.where) + table.name + " row " + rule.id.Text() +
                               ": no later row " + c.jump->Text());
      c.jump.reset();
      i = j - 1;
      continue;
    }
    // A GoOn row lets the later rows be tried too; any other row ends the table, returning true.
    if (!rule.goesOn) return true;
  }
  return false;
}

void Do(const Steps& steps, Ctx& c) {
  // Do runs steps outside a table: there is no rehearsal and no record of firing, and a refused
  // edit blocks only the steps after it.
  c.blocked = false;
  for (const Step& step : steps) step(c);
  c.blocked = false;
}

void RunKey(const RuleTable& table, Engine& e, std::int16_t& keyAscii) {
  Ctx c(e, &keyAscii);
  // ResetModeFlags runs before any of the table's conditions is read.
  ResetModeFlags(e);
  Run(table, c);
}

// ---- the key-down event ----

Cond CtrlDown() {
  // True when the Ctrl bit is set in the context's shift state, whatever other bits are set.
  return Cond([](const Ctx& c) { return (c.shiftState & kCtrl) != 0; });
}

}  // namespace engine::rules
