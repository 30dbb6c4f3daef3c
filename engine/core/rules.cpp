#include "engine/core/rules.h"

namespace engine::rules {

Cond operator&&(Cond a, Cond b) {
  return Cond([a = std::move(a), b = std::move(b)](const Ctx& c) { return a(c) && b(c); });
}
Cond operator||(Cond a, Cond b) {
  return Cond([a = std::move(a), b = std::move(b)](const Ctx& c) { return a(c) || b(c); });
}
Cond operator!(Cond a) {
  return Cond([a = std::move(a)](const Ctx& c) { return !a(c); });
}

Cond Slot::operator==(int code) const {
  return Cond([k = k, code](const Ctx& c) { return c.P(k) == code; });
}
Cond Slot::operator!=(int code) const {
  return Cond([k = k, code](const Ctx& c) { return c.P(k) != code; });
}
Cond Slot::operator==(Slot other) const {
  return Cond([k = k, o = other.k](const Ctx& c) { return c.P(k) == c.P(o); });
}
Cond Slot::in(const GlyphSet& set) const {
  return Cond([k = k, set](const Ctx& c) { return set(c.P(k)); });
}
Cond Slot::notIn(const GlyphSet& set) const {
  return Cond([k = k, set](const Ctx& c) { return !set(c.P(k)); });
}

#define ENGINE_NUM_OP(op)                                                          \
  Cond Num::operator op(std::int32_t v) const {                                    \
    return Cond([r = read, v](const Ctx& c) { return r(c) op v; });                \
  }
ENGINE_NUM_OP(==)
ENGINE_NUM_OP(!=)
ENGINE_NUM_OP(<)
ENGINE_NUM_OP(<=)
ENGINE_NUM_OP(>)
ENGINE_NUM_OP(>=)
#undef ENGINE_NUM_OP


Cond On(Flag f) {
  return Cond([f](const Ctx& c) { return c.e.flags[f]; });
}
Cond Off(Flag f) {
  return Cond([f](const Ctx& c) { return !c.e.flags[f]; });
}
Cond WasOn(Flag f) {
  return Cond([f](const Ctx& c) { return c.entry[f]; });
}
Cond WasOff(Flag f) {
  return Cond([f](const Ctx& c) { return !c.entry[f]; });
}

Cond Ends(std::initializer_list<int> codes) {
  std::vector<int> text(codes);
  return Cond([text = std::move(text)](const Ctx& c) {
    int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i)
      if (c.P(n - i) != text[i]) return false;
    return true;
  });
}

Cond WordAfter(const GlyphSet& boundary, std::initializer_list<int> codes) {
  int before = static_cast<int>(codes.size()) + 1;
  return Ends(codes) && Slot{before}.in(boundary);
}

Cond Word(std::initializer_list<int> codes) { return WordAfter(IsBoundary, codes); }

Cond Typed(int code) {
  return Cond([code](const Ctx& c) { return c.e.win.TypedKey == code; });
}


Code Copy(Slot s) {
  return Code([k = s.k](const Ctx& c) { return static_cast<int>(c.P(k)); });
}
Code Minus32(Slot s) {
  return Code([k = s.k](const Ctx& c) { return c.P(k) - 32; });
}
Code Pick(Cond cond, int ifTrue, int ifFalse) {
  return Code([cond = std::move(cond), ifTrue, ifFalse](const Ctx& c) {
    return cond(c) ? ifTrue : ifFalse;
  });
}
Code ByClass(Slot s, std::initializer_list<std::pair<GlyphSet, int>> forms, int otherwise) {
  std::vector<std::pair<GlyphSet, int>> list(forms);
  return Code([k = s.k, list = std::move(list), otherwise](const Ctx& c) {
    for (const auto& [set, form] : list)
      if (set(c.P(k))) return form;
    return otherwise;
  });
}

namespace {

// Evaluates a code list; `skip` when every listed code came out as no code,
// so that a sign that has no form is not written at all.
GlyphString Eval(const CodeList& codes, const Ctx& c, bool& skip) {
  GlyphString out;
  out.reserve(codes.size());
  for (const Code& code : codes) {
    int v = code(c);
    if (v >= 0 && v <= 255) out.push_back(static_cast<GlyphCode>(v));
  }
  skip = !codes.empty() && out.empty();
  return out;
}

Step Edit(std::function<bool(Ctx&)> edit) {
  return Step([edit = std::move(edit)](Ctx& c) {
    if (!c.blocked && !edit(c)) c.blocked = true;
  });
}

}  // namespace

Step InsertAtCaret(CodeList codes) {
  return Edit([codes = std::move(codes)](Ctx& c) {
    bool skip;
    GlyphString s = Eval(codes, c, skip);
    return skip || engine::InsertAtCaret(c.e, s);
  });
}

Step Replace(int k, int n, CodeList codes) {
  return Edit([k, n, codes = std::move(codes)](Ctx& c) {
    bool skip;
    GlyphString s = Eval(codes, c, skip);
    return skip || ReplaceBeforeCaret(c.e, k, n, s);
  });
}

Step InsertBeforeCluster(int k, CodeList sign, CodeList tail) {
  return Edit([k, sign = std::move(sign), tail = std::move(tail)](Ctx& c) {
    bool skipSign, skipTail;
    GlyphString s = Eval(sign, c, skipSign);
    GlyphString t = Eval(tail, c, skipTail);
    return skipSign || engine::InsertBeforeCluster(c.e, k, s, t);
  });
}

Step CaretMove(int j) {
  return Edit([j](Ctx& c) { return MoveCaret(c.e, j); });
}
Step SelStartAt(int j) {
  return Edit([j](Ctx& c) { return engine::SelStartAt(c.e, c.e.win.CaretPos + j); });
}
Step SelLength(int n) {
  return Edit([n](Ctx& c) { return SelLengthOf(c.e, n); });
}
Step SelText(CodeList codes) {
  return Edit([codes = std::move(codes)](Ctx& c) {
    bool skip;
    GlyphString s = Eval(codes, c, skip);
    if (!skip) engine::SelText(c.e, s);
    return true;
  });
}
Step Refresh() {
  return Step([](Ctx& c) {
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
    if (c.key) *c.key = 0;
  });
}
Step Refill() {
  return Step([](Ctx& c) { c.e.Refill(); });
}
Step Call(std::function<void(Ctx&)> routine) { return Step(std::move(routine)); }
Step If(Cond when, Steps then, Steps otherwise) {
  return Step([when = std::move(when), then = std::move(then),
               otherwise = std::move(otherwise)](Ctx& c) {
    for (const Step& step : when(c) ? then : otherwise) step(c);
  });
}

Rule Row(int id, Cond when, Steps then) { return Rule{id, std::move(when), std::move(then)}; }
Rule DocRow(int id, Cond when, Steps then) {
  return Rule{id, std::move(when), std::move(then), In::Doc};
}
Rule FindRow(int id, Cond when, Steps then) {
  return Rule{id, std::move(when), std::move(then), In::Find};
}
Rule GoOn(int id, Cond when, Steps then, In box) {
  return Rule{id, std::move(when), std::move(then), box, true};
}

bool Run(const RuleTable& table, Ctx& c) {
  const In here = c.e.InFindBox() ? In::Find : In::Doc;
  for (const Rule& rule : table.rules) {
    if (rule.box != In::Both && rule.box != here) continue;
    if (!rule.when(c)) continue;
    c.e.NoteFired(table.name, rule.id);
    c.blocked = false;
    for (const Step& step : rule.then) step(c);
    c.blocked = false;
    if (!rule.goesOn || c.stop) return true;
  }
  return false;
}

void Do(const Steps& steps, Ctx& c) {
  c.blocked = false;
  for (const Step& step : steps) step(c);
  c.blocked = false;
}

// ---- the key-down event ----

namespace {
Cond Held(int bit) {
  return Cond([bit](const Ctx& c) { return (c.shiftState & bit) != 0; });
}
}  // namespace

Cond ShiftDown() { return Held(kShift); }
Cond CtrlDown() { return Held(kCtrl); }
Cond AltDown() { return Held(kAlt); }

}  // namespace engine::rules
