// The rule vocabulary. Every rule list of the engine is a table with one row
// per rule, in the order the rules are tried:
//
//   Row(12, P4 == 224 && Pair(3, 2) && P1.in(IsClusterEnd) && On(OPending),
//       {InsertBeforeCluster(4, {101}, {97, 121, 97})}),
//
// A row's condition reads the character window, Len, CaretPos, the engine
// flags and the key's marks; its steps are box edits, flag changes, marks,
// routine calls and the key's outcome. The first row whose condition holds
// makes its steps and ends the table, unless it is marked GoOn. Rows may be
// limited to the document box or to the find boxes, so one table carries both
// boxes' lists.
//
// A row is all or nothing: before a row that edits makes its first edit, its
// steps are rehearsed on a scratch copy of the text near the caret. When any
// of its edits would be refused (an edit before the text, or one that splits
// the 13 10 of a line break), the row makes no edit at all; its flag changes,
// marks, routine calls and the key's outcome still happen.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/box_edits.h"
#include "engine/core/cell.h"
#include "engine/core/classes.h"
#include "engine/core/engine.h"
#include "engine/core/row_id.h"

namespace engine::rules {

// What a row sees and changes while a table runs.
struct Ctx {
  explicit Ctx(Engine& engine, std::int16_t* keyAscii = nullptr)
      : e(engine), key(keyAscii), entry(engine.flags) {}
  Engine& e;
  std::int16_t* key;   // the handler's KeyAscii; null for the vowel handlers
  EngineFlags entry;   // the flags as they stood when the handler was entered
  bool blocked = false;  // the current row's edits are refused, or make none
  std::optional<RowId> jump;  // the row a GoTo step named
  bool passOn = false;   // the row that fired counts as no match (PassOn)
  bool keyEnded = false;  // an EndKey step ran: the handler runs no later stage
  std::uint8_t marks = 0;  // the Mark steps made so far on this key (one bit each)
  GlyphCode P(int k) const { return e.win.Prev[k]; }
  // The key-down event a key-down table runs for; 0 in the key-press tables.
  int keyCode = 0;
  int shiftState = 0;  // kShift | kCtrl | kAlt
};

// ---- conditions ----
// The farthest slot of the character window a row may read.
inline constexpr int kMaxSlot = 11;

// The first of two strays (a glyph code outside 0..255 that a condition, a
// code or a step was written with), as a row keeps it for the table checks.
inline std::optional<int> FirstStray(std::optional<int> a, std::optional<int> b) {
  return a ? a : b;
}

class Cond {
 public:
  using Fn = std::function<bool(const Ctx&)>;
  Cond(Fn f, int reach = 0, std::optional<int> stray = {})  // NOLINT: plain lambdas too
      : f_(std::move(f)), reach_(reach), stray_(stray) {}
  bool operator()(const Ctx& c) const { return f_(c); }
  // The farthest slot the condition reads (0 when it reads none, or its
  // lambda does not say).
  int reach() const { return reach_; }
  // The first glyph code outside 0..255 it was written with (P1 == 313, a
  // pattern cell of 300), which the table checks refuse.
  std::optional<int> stray() const { return stray_; }

 private:
  Fn f_;
  int reach_ = 0;
  std::optional<int> stray_;
};
Cond operator&&(Cond a, Cond b);
Cond operator||(Cond a, Cond b);
Cond operator!(Cond a);
// Inline, so that tables in any file may use them during static initialisation.
inline const Cond Always([](const Ctx&) { return true; });

// A slot of the character window: P1 is the glyph just before the caret.
struct Slot {
  int k;
  Cond operator==(int code) const;
  Cond operator!=(int code) const;
  Cond operator==(Slot other) const;
  Cond in(const GlyphSet& set) const;
  Cond notIn(const GlyphSet& set) const;
  Cond in(std::initializer_list<int> codes) const { return in(GlyphSet(codes)); }
  Cond notIn(std::initializer_list<int> codes) const { return notIn(GlyphSet(codes)); }
  // The slot holds a glyph the cell accepts (in the active kind of box).
  Cond is(const Cell& cell) const;
};
inline constexpr Slot P1{1}, P2{2}, P3{3}, P4{4}, P5{5}, P6{6}, P7{7}, P8{8}, P9{9}, P10{10},
    P11{11};
inline constexpr Slot Prev(int k) { return Slot{k}; }

// A number a rule compares: Len (the whole text) or Caret (CaretPos).
struct Num {
  std::int32_t (*read)(const Ctx&);
  Cond operator==(std::int32_t v) const;
  Cond operator!=(std::int32_t v) const;
  Cond operator<(std::int32_t v) const;
  Cond operator<=(std::int32_t v) const;
  Cond operator>(std::int32_t v) const;
  Cond operator>=(std::int32_t v) const;
};
inline constexpr Num Len{[](const Ctx& c) { return c.e.Len(); }};
inline constexpr Num Caret{[](const Ctx& c) { return c.e.win.CaretPos; }};

// Flags now, and as they were at the handler's entry.
Cond On(Flag f);
Cond Off(Flag f);
Cond WasOn(Flag f);

// A mark a row leaves for the later rows of the same key: those of its own
// table, and of the later stages that run on the same Ctx. Unlike a flag it
// never outlives the key, and no other key reads it. A key names its own
// marks, 0 to 7.
Cond Marked(int mark);

// The glyphs before the caret, in text order (the last cell is P1's). Each
// cell is a code, a few codes (AnyOf), a class, a class less a code, or any.
Cond Ends(std::initializer_list<Cell> cells);
// The same glyphs as a whole word: a boundary (or the text start) stands before them.
Cond Word(std::initializer_list<Cell> cells);
// The glyphs as a word whose slot before it is accepted by `boundary`.
Cond WordAfter(const Cell& boundary, std::initializer_list<Cell> cells);

// The key being handled.
Cond Typed(int code);

inline const Cond InDocBox([](const Ctx& c) { return !c.e.InFindBox(); });
inline const Cond InFindBox([](const Ctx& c) { return c.e.InFindBox(); });

// ---- codes written ----
inline constexpr int kNoCode = -1;  // a computed code that writes nothing
// A code that a row writes: a glyph code (0..255) or kNoCode. Another number
// is kept as the code's stray and refused by the table checks.
class Code {
 public:
  using Fn = std::function<int(const Ctx&)>;
  Code(int literal)  // NOLINT: rows list codes as numbers
      : literal_(literal), stray_(Stray(literal)) {}
  Code(Fn f, std::optional<int> stray = {})  // NOLINT
      : fn_(std::move(f)), stray_(stray) {}
  int operator()(const Ctx& c) const { return fn_ ? fn_(c) : literal_; }
  std::optional<int> stray() const { return stray_; }
  // `code` when it is neither a glyph code nor kNoCode.
  static std::optional<int> Stray(int code) {
    if (code == kNoCode || IsGlyphCode(code)) return std::nullopt;
    return code;
  }

 private:
  int literal_ = kNoCode;
  Fn fn_;
  std::optional<int> stray_;
};
using CodeList = std::vector<Code>;

// The slot's glyph less 32.
Code Minus32(Slot s);
// One of two codes by a condition, e.g. 159 or 101 by the glyph before the cluster.
Code Pick(Cond c, int ifTrue, int ifFalse);
// The form of the first class that holds the slot's glyph; `otherwise` when none does.
Code ByClass(Slot s, std::initializer_list<std::pair<GlyphSet, int>> forms,
             int otherwise = kNoCode);

// ---- steps ----
// What the table checks and the rehearsal need to know of a step.
struct StepTraits {
  bool edits = false;          // edits the box, or calls a routine that may
  std::vector<RowId> targets;  // rows a GoTo in it names
  std::optional<int> stray;    // a code outside 0..255 it writes or tests
};

class Step {
 public:
  using Fn = std::function<void(Ctx&)>;
  using Traits = StepTraits;
  explicit Step(Fn f, Traits traits = Traits()) : f_(std::move(f)), traits_(std::move(traits)) {}
  void operator()(Ctx& c) const { f_(c); }
  const Traits& traits() const { return traits_; }

 private:
  Fn f_;
  Traits traits_;
};
using Steps = std::vector<Step>;
// The steps of a, then those of b: rows that share a head or a tail of steps.
inline Steps operator+(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Box edits. When one of a row's edits would be refused, none is made (see
// the top of this file).
Step InsertAtCaret(CodeList codes);
Step Replace(int k, int n, CodeList codes);  // ReplaceBeforeCaret; k < 0 reaches past the caret
Step InsertBeforeCluster(int k, CodeList sign, CodeList tail = {});
Step CaretMove(int j);           // caret := CaretPos + j
Step SelStartAt(int j);          // SelStart := CaretPos + j
Step SelLength(int n);           // SelLength := n
Step SelText(CodeList codes);    // SelText := codes
Step Refresh();                  // repaints the document box; nothing in a find box

Step Set(Flag f);
Step Clear(Flag f);
Step Swallow();                  // KeyAscii := 0: the box types nothing
Step Refill();                   // ClearCharWindow, ReadCharWindow
// An engine routine (another key's handler, a shared procedure). It runs in
// the rehearsal too, on the scratch text, so it must touch nothing outside
// the engine: frame operations go through HostCall.
Step Call(std::function<void(Ctx&)> routine);
// A routine that must write on the text, as where a row hands the key to a
// key that may find nothing to write: it is first tried on a scratch copy of
// the text as the row's earlier steps left it, and where it would write
// nothing there it does not run and the row counts as refused, so that none
// of the row's edits is made (its flag changes and the key's outcome stand).
// For a row's steps only: it is the row's rehearsal that keeps its earlier
// edits from being made.
Step CallWriting(std::function<void(Ctx&)> routine);
// A frame operation (EngineHost); never made during a rehearsal.
Step HostCall(std::function<void(EngineHost&)> op);
// After the row's steps, the table goes on at the named later row (GoOn rows
// go on at the next row).
Step GoTo(RowId id);
// After the row's steps the table ends as though no row had matched, so that
// a key-down section that goes on lets the key's later sections be tested.
Step PassOn();
// The key ends with this row: the handler runs none of its later stages
// (read by the handler as Ctx::keyEnded after the table).
Step EndKey();
// Leaves the mark for the later rows of this key (see Marked).
Step Mark(int mark);
// A later stage of the handler, run from a row: rule tables whose rows are
// each all or nothing by themselves. Unlike Call, the row that runs it is not
// rehearsed as a whole, so the stage's tables are not run twice.
Step Stage(std::function<void(Ctx&)> routine);
// Steps made only when a condition holds (`otherwise` when it does not),
// tested when the step is reached: an entry's conditional upkeep, or a row
// whose edit depends on one more test.
Step If(Cond when, Steps then, Steps otherwise = {});
// The row swallows the key and makes its own edits.
Steps Own(Steps edit);
// The row writes nothing of its own and leaves the key, which the box types.
inline const Steps kPass{};

// ---- rows and tables ----
// Row ids. A row's id is the number of the rule it makes, so that a case
// file, a test or the coverage report names the rule by its number; every
// table, and every list kept as plain data, numbers its own rows.
// - A row between rules n and n + 1 that has no number of its own (a row only
//   the find boxes have, one more form of the rule before it) is
//   After(n, 1), After(n, 2), ..., printed "na", "nb", ...; a rule written as
//   several rows is Part(n, 1), ... ("7a", ...) in the rule's place. Such an
//   id never equals a rule's own, however long the table.
// - Row 0 is upkeep that is no rule: a step ahead of rule 1, or a GoOn step
//   between two rules. A closing row for every context the rules leave takes
//   the number after the last rule, or is a row after the last rule.
// - A rule the document box and the find boxes make differently is a DocRow
//   and a FindRow of the same id; a table whose find boxes number their rules
//   apart keeps the document box's numbers.
// - Where the rules have no numbers (the letters' chord rows, a handler's
//   entry steps) a row's id is its place in the list; where they are
//   named by a letter and a number (the Zemvik key's F1.., C1.., A1.., Z1..),
//   the number alone.
// - A block of rows shared by two tables takes each table's numbers (Rows).
// - The ids ascend among the rows that run in each kind of box, row 0 aside:
//   a row stands where its rule is tried.
enum class In : std::uint8_t { Both, Doc, Find };

// Where a row is written: the row makers take it from their caller, so that
// the checks name the file and line of a row they refuse. A helper that
// makes rows takes it the same way and hands it on. (Made from the
// compilers' own builtins rather than std::source_location, which the clang
// of the fuzz build lacks; both give the caller's place as a default
// argument.)
class Where {
 public:
  static constexpr Where current(const char* file = __builtin_FILE(),
                                 unsigned line = __builtin_LINE()) {
    return Where(file, line);
  }
  constexpr Where() = default;
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }

 private:
  constexpr Where(const char* file, unsigned line) : file_(file), line_(line) {}
  const char* file_ = "";
  unsigned line_ = 0;
};

struct Rule {
  RowId id;
  Cond when;
  Steps then;
  In box = In::Both;
  bool goesOn = false;  // make the steps, then try the later rows
  bool edits = false;   // some step edits the box or calls a routine
  std::vector<RowId> targets;  // rows its GoTo steps name
  std::optional<int> stray;    // a code outside 0..255 its condition or steps hold
  Where where;
};
Rule Row(RowId id, Cond when, Steps then, Where where = Where::current());
Rule DocRow(RowId id, Cond when, Steps then,
            Where where = Where::current());  // only in the document box
Rule FindRow(RowId id, Cond when, Steps then,
             Where where = Where::current());  // only in the find boxes
Rule GoOn(RowId id, Cond when, Steps then, In box = In::Both, Where where = Where::current());
// A block of rows that two tables share, each at its own place. Write it as
// a function returning a function-local static, so a table in any file can
// take it while it is built:  const std::vector<Rule>& KWordRows();
using Block = const std::vector<Rule>& (*)();
struct Rows {
  Block block;
  // When not 0, the block's rows take the ids firstId, firstId + 1, ... in
  // this table, so that each table keeps its own rule numbers for the rows
  // it shares:  Rows{SharedWords, 17}  in one table,  Rows{SharedWords, 31}  in another.
  // From After(n, 1) they are na, nb, ...
  RowId firstId = 0;
};

// A row as the coverage report, the checks and a case's trace know it. A
// table lists its rows in order, so a row's place in the list is its place
// in the table.
struct RowKey {
  RowId id;
  In box;
  Where where;
};

// "file:line", where a row is written, from the project's root.
std::string FileLine(const Where& where);
// "file:line: ", the start of a check's message about the row written there.
std::string Place(const Where& where);

// Every list of rows the program holds registers itself, so that the checks
// and the coverage report reach all of them: the rule tables here, and the
// lists kept as plain data (word ends, conjuncts) with matchers of their own.
class ListedTable {
 public:
  ListedTable();
  ListedTable(const ListedTable&) = delete;
  ListedTable& operator=(const ListedTable&) = delete;
  virtual ~ListedTable();
  virtual const char* TableName() const = 0;
  virtual std::vector<RowKey> RowKeys() const = 0;
  // What is wrong with the rows; empty when nothing is.
  virtual std::vector<std::string> Problems() const = 0;
};
// Every table the program holds (built while the program starts).
const std::vector<const ListedTable*>& AllTables();

class RuleTable final : public ListedTable {
 public:
  // One entry of the table's list: a row or a shared block of rows.
  struct Entry {
    Entry(Rule r) : rows{std::move(r)} {}  // NOLINT
    Entry(Rows r);                         // NOLINT
    std::vector<Rule> rows;
  };
  RuleTable(const char* name, std::initializer_list<Entry> entries);

  const char* TableName() const override { return name; }
  std::vector<RowKey> RowKeys() const override;
  std::vector<std::string> Problems() const override;

  const char* name;
  std::vector<Rule> rules;
};

// What is wrong with a table's rows, each message starting with the row's
// file and line: ids repeated or out of order among the rows that run in one
// kind of box (row 0 aside), a GoTo to a row that is missing or not later in
// a box the row runs in, a slot beyond Prev11, a code outside 0..255. Empty
// when nothing is.
std::vector<std::string> CheckTable(const RuleTable& table);

// Tries the rows in order; true when a row that ends the table fired.
bool Run(const RuleTable& table, Ctx& c);
// Makes the steps of one row that matched, as Run does: noted as fired (with
// its place in the table, 0 for the first row), and all or nothing. Lists
// kept as plain data make their rows' edits with it.
void MakeRow(const char* table, RowId id, int place, const Steps& steps, Ctx& c);
void MakeRow(const char* table, RowId id, int place, const Steps& steps, bool edits, Ctx& c);
// Runs steps outside a table (a handler's entry upkeep).
void Do(const Steps& steps, Ctx& c);
// A consonant key's usual entry, then its table: the mode flags are cleared
// after the entry snapshot, so WasOn still sees them as the key found them.
void RunKey(const RuleTable& table, Engine& e, std::int16_t& keyAscii);

// ---- the key-down event ----
// Its virtual-key code, and whether Ctrl is held with it (whatever other
// modifiers are down as well).
inline constexpr Num KeyCode{[](const Ctx& c) { return static_cast<std::int32_t>(c.keyCode); }};
Cond CtrlDown();

}  // namespace engine::rules
