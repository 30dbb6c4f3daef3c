// Random keys on random texts, in all three boxes: whatever the rules do, no
// edit selects before the text or splits a line break, nothing reads outside
// the text, and the text never holds a lone 13 or 10.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/keys.h"
#include "engine/core/memory_box.h"

namespace engine {
namespace {

// Wraps a MemoryBox and forwards each call, adding a note to the shared faults string for a read
// at a negative or past-end position or with a negative count, and for a selection start or end
// that is negative or falls between a 13 and its 10; the call still goes through, so one key can
// log several faults.
class CheckingBox final : public EditBox {
 public:
  explicit CheckingBox(std::string& faults) : faults_(faults) {
    // Raises the inner box's selection changes as this box's own, so handlers set on it fire.
    box.SetSelChangeHandler([this] { RaiseSelChange(); });
  }
  std::int32_t Len() const override { return box.Len(); }
  int ReadBefore(std::int32_t pos, int n, GlyphCode* out) const override {
    if (pos < 0 || pos > box.Len() || n < 0) Fault("read at " + std::to_string(pos));
    return box.ReadBefore(pos, n, out);
  }
  std::int32_t SelStart() const override { return box.SelStart(); }
  std::int32_t SelLength() const override { return box.SelLength(); }
  void SetSelStart(std::int32_t pos) override {
    if (pos < 0 || Splits(pos)) Fault("SelStart " + std::to_string(pos));
    box.SetSelStart(pos);
  }
  void SetSelLength(std::int32_t n) override {
    if (n < 0 || Splits(box.SelStart() + n)) Fault("SelLength " + std::to_string(n));
    box.SetSelLength(n);
  }
  void SetSelText(std::span<const GlyphCode> codes) override { box.SetSelText(codes); }
  void Refresh() override {}

  MemoryBox box;

 private:
  // True only strictly inside the text between a 13 and a 10: in {107, 13, 10}, position 2 splits,
  // while 1 and 3 do not.
  bool Splits(std::int32_t pos) const {
    GlyphString t = box.Text();
    return pos > 0 && pos < static_cast<std::int32_t>(t.size()) && t[pos - 1] == 13 && t[pos] == 10;
  }
  void Fault(const std::string& what) const { faults_ += what + "; "; }
  std::string& faults_;
};

// Reports Bangla on, so keys go through the engine's rules; all three boxes log into one faults
// string.
class Host final : public EngineHost {
 public:
  explicit Host(std::string& faults) : doc(faults), find{CheckingBox(faults), CheckingBox(faults)} {}
  bool BanglaPressed() const override { return true; }
  bool BanglaTyping() const override { return true; }
  EditBox* DocumentBox() override { return &doc; }
  EditBox* FindBox(int index) override { return &find[index]; }
  CheckingBox doc;
  CheckingBox find[2];
};

bool HasLoneBreakCode(const GlyphString& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == 13 && (i + 1 == t.size() || t[i + 1] != 10)) return true;
    if (t[i] == 10 && (i == 0 || t[i - 1] != 13)) return true;
  }
  return false;
}

TEST(RandomKeys, NoEditReachesOutsideTheText) {
  // A fixed seed makes every run the same, so a failing trail can be replayed.
  std::mt19937 rng(20261214);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const std::string printable =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789`~!@#$%^&*()-_=+[]{}\\|;:'\",.<>/?";
  const int chordKeys[] = {'A', 'E', 'R', 'N', 'B', 'U', kVkSpace, kVkF2, kVkDecimal, '1', '2'};

  for (int round = 0; round < 400; ++round) {
    std::string faults;
    Host host(faults);
    Engine eng(host);
    host.doc.SetSelChangeHandler([&] { eng.SelChangeSync(); });
    for (auto& f : host.find) f.SetSelChangeHandler([&] { eng.TrackFindCaret(); });

    // A short random text of glyphs and line breaks, the caret anywhere but inside a break.
    for (CheckingBox* b : {&host.doc, &host.find[0], &host.find[1]}) {
      GlyphString text;
      for (int n = pick(14); n > 0; --n) {
        // Picks 256 to 259 become a 13, 10 pair and a lone 13 or 10 is dropped, so each text
        // starts without a lone break code.
        int c = pick(260);
        if (c >= 256) {
          text.push_back(13);
          text.push_back(10);
        } else if (c != 13 && c != 10) {
          text.push_back(static_cast<GlyphCode>(c));
        }
      }
      b->box.SetText(text);
      int caret = pick(static_cast<int>(text.size()) + 1);
      // A caret picked between 13 and 10 moves back before the 13.
      if (caret > 0 && text[caret - 1] == 13) --caret;
      b->box.SetSelStart(caret);
    }
    for (int i = 0; i < kFlagCount; ++i) eng.flags[static_cast<Flag>(i)] = pick(2);

    std::string trail;
    for (int k = 0; k < 30; ++k) {
      BoxKind kind = pick(3) == 0 ? BoxKind::Find : BoxKind::Document;
      if (kind == BoxKind::Find) eng.FindBoxFocused(pick(2));
      // Taken after FindBoxFocused, so the find box checked is the one the engine now uses.
      CheckingBox& box = kind == BoxKind::Document ? host.doc : host.find[eng.flags.FindBoxIndex];
      KeyStroke s;
      // One stroke in twenty is an Alt chord, one a control key or space, and the rest are
      // printable characters.
      int what = pick(20);
      if (what == 0) {
        s = {chordKeys[pick(11)], kAlt | (pick(2) ? kShift : 0) | (pick(2) ? kCtrl : 0), -1};
      } else if (what == 1) {
        s = StrokeForChar("\r\x1b\t\x08 "[pick(5)]);
      } else {
        s = StrokeForChar(static_cast<unsigned char>(printable[pick(static_cast<int>(printable.size()))]));
      }
      trail += std::to_string(s.keyCode) + "/" + std::to_string(s.keyAscii) + " ";
      eng.KeyDownCommands(kind, s.keyCode, s.shiftState);
      // Only a stroke with a character and no Ctrl or Alt goes on to KeyPressDispatch; the box
      // types the key only if the rules left it nonzero.
      if (s.keyAscii >= 0 && !(s.shiftState & (kCtrl | kAlt))) {
        std::int16_t key = static_cast<std::int16_t>(s.keyAscii);
        eng.KeyPressDispatch(kind, key);
        if (key) box.box.TypeKey(key);
      }
      // Stops the round at the first faulty key, printing the keys so far.
      ASSERT_TRUE(faults.empty()) << faults << " after keys " << trail;
      ASSERT_FALSE(HasLoneBreakCode(box.box.Text())) << "after keys " << trail;
    }
  }
}

}  // namespace
}  // namespace engine
