// Undo and redo give back the format that text typed at the caret takes, and
// with it what the lists and the mode buttons show: an undo that brings back
// an emptied document must not bring the document's own font back in place
// of the one the user was typing in.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>

#include "app/document_window.h"
#include "fakes.h"

namespace app::test {
namespace {

// A key as the window system delivers it to the box.
void SendKey(QWidget* box, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
             const QString& text = {}) {
  for (QEvent::Type t : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(t, key, mods, text);
    QCoreApplication::sendEvent(box, &e);
  }
}

void Type(QWidget* box, const QString& letters) {
  for (QChar c : letters) SendKey(box, c.toUpper().unicode(), Qt::NoModifier, c);
}

// What the frame shows of the caret's typing format, and what it is.
struct Shown {
  QString font, size, color, mode;
  std::optional<QString> typedFont;
  std::optional<int> typedColor;
  std::optional<bool> bold;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << "lists " << s.font.toStdString() << "/" << s.size.toStdString() << "/"
      << s.color.toStdString() << ", mode " << s.mode.toStdString() << ", caret "
      << s.typedFont.value_or("-").toStdString() << "/" << s.typedColor.value_or(-1) << "/"
      << (s.bold ? (*s.bold ? "bold" : "plain") : "-");
}

Shown Look(MainWindow& win) {
  platform::TypingBox& box = Box(win);
  QString mode;
  for (const char* b : {"Bangla", "English", "Bijoy", "Munir"}) {
    if (win.Button(b)->isChecked()) mode += b;
  }
  return {win.FontList()->currentText(), win.SizeList()->currentText(),
          win.ColorList()->currentText(), mode, box.SelFontName(), box.SelColor(), box.SelBold()};
}

// A start of the table, or an action taken from it.
struct Step {
  const char* name;
  std::function<void(MainWindow&)> run;
};

void PrintTo(const Step& s, std::ostream* os) { *os << s.name; }

void CtrlSpace(MainWindow& win) { SendKey(&Box(win), Qt::Key_Space, Qt::ControlModifier, " "); }

const Step kStarts[] = {
    {"newDocumentInEnglish", CtrlSpace},
    {"emptiedAfterEnglish",
     [](MainWindow& win) {
       CtrlSpace(win);
       Type(&Box(win), "abc");
       SendKey(&Box(win), Qt::Key_A, Qt::ControlModifier, "\x01");
       SendKey(&Box(win), Qt::Key_Delete);
     }},
    {"afterEnglishText",
     [](MainWindow& win) {
       CtrlSpace(win);
       Type(&Box(win), "abc ");
     }},
    {"afterBanglaText", [](MainWindow& win) { Type(&Box(win), "ami "); }},
    // A paragraph the box lays out in pieces, where the undo leaves the
    // widget's cursor where the text put it; the caret switched back to
    // Bangla holds a format no glyph beside it has.
    {"banglaAfterALongEnglishParagraph",
     [](MainWindow& win) {
       CtrlSpace(win);
       QApplication::clipboard()->setText(QString("abcd ").repeated(1000));
       SendKey(&Box(win), Qt::Key_V, Qt::ControlModifier, "\x16");
       CtrlSpace(win);
     }},
};

const Step kActions[] = {
    {"pasteOfTwoLines",
     [](MainWindow& win) {
       QApplication::clipboard()->setText("xy\nzw");
       SendKey(&Box(win), Qt::Key_V, Qt::ControlModifier, "\x16");
     }},
    {"typedWord", [](MainWindow& win) { Type(&Box(win), "kal"); }},
    {"enter", [](MainWindow& win) { SendKey(&Box(win), Qt::Key_Return, Qt::NoModifier, "\r"); }},
};

class UndoKeepsTypingFormat : public ::testing::TestWithParam<std::tuple<Step, Step>> {};

TEST_P(UndoKeepsTypingFormat, UndoAndRedoGiveBackTheFormatAtTheCaret) {
  const auto& [start, action] = GetParam();
  World w;
  auto win = LoadedWindow(w);
  win->activateWindow();
  platform::TypingBox& box = Box(*win);
  box.setFocus();
  start.run(*win);
  const Shown before = Look(*win);
  int steps = 0;
  QObject::connect(box.document(), &QTextDocument::undoCommandAdded, [&steps] { ++steps; });
  win->Doc().DocChanged = false;
  action.run(*win);
  const Shown after = Look(*win);
  ASSERT_GT(steps, 0);
  EXPECT_TRUE(win->Doc().DocChanged) << "closing it now would ask nothing";

  for (int i = 0; i < steps; ++i) SendKey(&box, Qt::Key_Z, Qt::ControlModifier, "\x1a");
  EXPECT_EQ(Look(*win), before) << "after " << steps << " undo";
  for (int i = 0; i < steps; ++i) SendKey(&box, Qt::Key_Y, Qt::ControlModifier, "\x19");
  EXPECT_EQ(Look(*win), after) << "after " << steps << " redo";

  // What is typed after the undo is written in the format the caret had.
  for (int i = 0; i < steps; ++i) SendKey(&box, Qt::Key_Z, Qt::ControlModifier, "\x1a");
  Type(&box, "k");
  ASSERT_EQ(box.SelLength(), 0);
  box.SetSelStart(box.SelStart() - 1);
  box.SetSelLength(1);
  EXPECT_EQ(box.SelFontName(), before.typedFont);
  EXPECT_EQ(box.SelColor(), before.typedColor);
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoKeepsTypingFormat,
                         ::testing::Combine(::testing::ValuesIn(kStarts),
                                            ::testing::ValuesIn(kActions)),
                         CrossedName());

}  // namespace
}  // namespace app::test
