// The case runner's Qt box: the same cases typed into real typing boxes by
// sending them the Qt key events a keyboard would.
#include <QApplication>
#include <QKeyEvent>

#include "driver.h"
#include "engine/core/engine.h"
#include "platform/box/typing_box.h"
#include "platform/text_format.h"

namespace typecases {

namespace {

using engine::KeyStroke;

Qt::KeyboardModifiers ModifiersOf(int shiftState) {
  Qt::KeyboardModifiers m;
  if (shiftState & engine::kShift) m |= Qt::ShiftModifier;
  if (shiftState & engine::kCtrl) m |= Qt::ControlModifier;
  if (shiftState & engine::kAlt) m |= Qt::AltModifier;
  return m;
}

// The key and text an X11 keyboard reports for a stroke: a shifted digit or
// punctuation key comes as the character it types (Key_Exclam, not Key_1),
// and Ctrl+letter carries the control code as its text.
struct QtKey {
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

QtKey QtKeyOf(const KeyStroke& k) {
  Qt::KeyboardModifiers m = ModifiersOf(k.shiftState);
  switch (k.keyCode) {
    case engine::kVkBack: return {Qt::Key_Backspace, m, "\b"};
    case engine::kVkTab:
      return {k.shiftState & engine::kShift ? Qt::Key_Backtab : Qt::Key_Tab, m, "\t"};
    case engine::kVkReturn: return {Qt::Key_Return, m, "\r"};
    case engine::kVkEscape: return {Qt::Key_Escape, m, "\x1b"};
    case engine::kVkDecimal: return {Qt::Key_Period, m | Qt::KeypadModifier, "."};
    default: break;
  }
  if (k.keyCode >= 112 && k.keyCode <= 135) return {Qt::Key_F1 + (k.keyCode - 112), m, {}};
  int c = k.keyAscii >= 0 ? k.keyAscii : engine::CharForKey(k.keyCode, k.shiftState & engine::kShift);
  if (c < 0) return {Qt::Key_unknown, m, {}};
  char32_t external = platform::ExternalCharOf(static_cast<engine::GlyphCode>(c));
  QString text = QString::fromUcs4(&external, 1);
  if ((k.shiftState & engine::kCtrl) && k.keyCode >= 'A' && k.keyCode <= 'Z')
    text = QChar(k.keyCode - 'A' + 1);
  int key = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : (c < 0x7F ? c : Qt::Key_unknown);
  return {key, m, text};
}

void SendStroke(QWidget* box, const KeyStroke& k) {
  QtKey q = QtKeyOf(k);
  // As a window system delivers a key: the shortcut check first, then the key.
  QKeyEvent over(QEvent::ShortcutOverride, q.key, q.modifiers, q.text);
  QCoreApplication::sendEvent(box, &over);
  QKeyEvent press(QEvent::KeyPress, q.key, q.modifiers, q.text);
  QCoreApplication::sendEvent(box, &press);
  QKeyEvent release(QEvent::KeyRelease, q.key, q.modifiers, q.text);
  QCoreApplication::sendEvent(box, &release);
}

class QtDriver final : public Driver {
 public:
  QtDriver() {
    if (!QApplication::instance()) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      app_ = std::make_unique<QApplication>(argc_, argv_);
    }
  }

  Outcome Run(const Case& c) override {
    BoxHost<platform::TypingBox> host;
    engine::Engine eng(host);
    host.Wire(eng);
    Watch(eng);
    host.doc.AttachEngine(&eng, engine::BoxKind::Document);
    for (auto& f : host.find) f.AttachEngine(&eng, engine::BoxKind::Find);

    platform::TypingBox& box = Prepare(host, eng, c);

    Outcome o;
    for (const KeyStroke& k : c.keys) {
      SendStroke(&box, k);
      NoteKey(o, box.TextCodes(), box.SelStart());
    }

    Outcome end = OutcomeOf(box.TextCodes(), box.SelStart(), box.SelLength());
    end.trace = std::move(o.trace);
    return end;
  }

 private:
  int argc_ = 1;
  char arg0_[10] = "typecases";
  char* argv_[2] = {arg0_, nullptr};
  std::unique_ptr<QApplication> app_;
};

}  // namespace

std::unique_ptr<Driver> MakeQtDriver() { return std::make_unique<QtDriver>(); }

}  // namespace typecases
