// The format the user types in survives the engine's edits: where an edit
// deletes glyphs and text is then written at that place, the text takes the
// format of the first glyph deleted, not the paragraph's own format (which
// Qt would take in an emptied paragraph, inherited from the line before).
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "app/document_window.h"
#include "app/lists.h"
#include "fakes.h"
#include "platform/text_format.h"

namespace app::test {
namespace {

struct Para {
  const char* text;  // Latin letters are their own glyph codes
  const char* font;
  const char* color;  // a colour list entry
};

struct FormatCase {
  const char* name;
  // The document before; each paragraph's format covers its line break too,
  // so that the next paragraph starts with it, as after Enter.
  std::vector<Para> before;
  int selStart, selLength;  // -1: the caret at the end
  // Keys; in braces: {Enter} {Back} {Del} {Left} {Right} {Alt+x}, a mode
  // button {Bangla} {English}, a font list choice {font NAME}.
  const char* keys;
  // After: every glyph's font and colour, in runs "Orlim/Black*2", the
  // paragraphs apart by " | ".
  const char* formats;
  // The pressed one of the buttons Bangla (B) and English (E) after each key
  // or command.
  const char* buttons;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

QString Pressed(MainWindow& win) {
  QStringList on;
  if (win.Button("Bangla")->isChecked()) on << "B";
  if (win.Button("English")->isChecked()) on << "E";
  return on.isEmpty() ? "-" : on.join('+');
}

void Choose(QComboBox* list, const QString& entry) {
  const int i = list->findText(entry);
  ASSERT_GE(i, 0) << entry.toStdString();
  list->setCurrentIndex(i);
  emit list->activated(i);
}

// A key as the window system delivers it to the box.
void SendKey(QWidget* box, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
  for (QEvent::Type t : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(t, key, mods, text);
    QCoreApplication::sendEvent(box, &e);
  }
}

// Runs one key or command of `keys` from `at`; returns where the next starts.
qsizetype Press(MainWindow& win, const QString& keys, qsizetype at) {
  platform::TypingBox& box = Box(win);
  if (keys[at] != '{') {
    const QChar c = keys[at];
    SendKey(&box, c.toUpper().unicode(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, c);
    return at + 1;
  }
  const qsizetype end = keys.indexOf('}', at);
  const QString token = keys.mid(at + 1, end - at - 1);
  if (token == "Enter") {
    SendKey(&box, Qt::Key_Return, Qt::NoModifier);
  } else if (token == "Back") {
    SendKey(&box, Qt::Key_Backspace, Qt::NoModifier);
  } else if (token == "Del") {
    SendKey(&box, Qt::Key_Delete, Qt::NoModifier);
  } else if (token == "Left") {
    SendKey(&box, Qt::Key_Left, Qt::NoModifier);
  } else if (token == "Right") {
    SendKey(&box, Qt::Key_Right, Qt::NoModifier);
  } else if (token.startsWith("Alt+")) {
    SendKey(&box, token.at(4).toUpper().unicode(), Qt::AltModifier, token.mid(4, 1));
  } else if (token == "Bangla") {
    win.Button("Bangla")->trigger();
  } else if (token == "English") {
    win.Button("English")->trigger();
  } else if (token.startsWith("font ")) {
    Choose(win.FontList(), token.mid(5));
  } else {
    ADD_FAILURE() << "no such key: " << token.toStdString();
  }
  return end + 1;
}

// The runs of font and colour of every glyph, read without moving the
// selection.
QString Formats(platform::TypingBox& box) {
  const QString fallback = box.document()->defaultFont().family();
  return FormatRuns(box, [&](const QTextCharFormat& format) {
    QString family = platform::FamilyOf(format);
    if (family.isEmpty()) family = fallback;
    const int bgr = format.hasProperty(QTextFormat::ForegroundBrush)
                        ? platform::BgrOf(format.foreground().color())
                        : platform::BgrOf(box.palette().color(QPalette::Text));
    return family + "/" + ColorNameOf(bgr).value_or(QString::number(bgr, 16));
  });
}

class TypingFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TypingFormat, WrittenTextKeepsTheFormatTypedIn) {
  const FormatCase& c = GetParam();
  World w;
  auto win = LoadedWindow(w);
  win->activateWindow();
  platform::TypingBox& box = Box(*win);
  box.setFocus();
  int pos = 0;
  for (std::size_t i = 0; i < c.before.size(); ++i) {
    const Para& p = c.before[i];
    engine::GlyphString text(p.text, p.text + qstrlen(p.text));
    if (i + 1 < c.before.size()) text.insert(text.end(), {13, 10});
    box.SetSelText(text);
    Select(box, pos, static_cast<int>(text.size()));
    box.SetSelFontName(p.font);
    box.SetSelColor(*ColorValueOf(p.color));
    pos += static_cast<int>(text.size());
    box.SetSelStart(pos);
  }
  if (c.selStart >= 0) {
    box.SetSelStart(c.selStart);
    box.SetSelLength(c.selLength);
  }
  win->SelChangeSync();

  const QString keys = c.keys;
  QStringList buttons;
  for (qsizetype at = 0; at < keys.size();) {
    at = Press(*win, keys, at);
    buttons << Pressed(*win);
  }
  EXPECT_EQ(buttons.join(' '), QString(c.buttons));
  EXPECT_EQ(Formats(box), QString(c.formats));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingFormat,
    ::testing::Values(
        // New document; English; "you"; Enter; Bangla; "kt": t joins with
        // the k, the paragraph's only glyph, in two writes.
        FormatCase{"banglaWordAfterEnglishLine", {}, -1, 0, "{English}you{Enter}{Bangla}kt",
                   "Vostel/Blue-Gray*3 | Orlim/Black*2", "E E E E E B B B"},
        FormatCase{"joinReplacesTheOnlyGlyphOfTheDocument", {{"k", "Orlim", "Red"}}, -1, 0, "t",
                   "Orlim/Red*2", "B"},
        FormatCase{"joinAtTheSecondParagraphsStart",
                   {{"you", "Vostel", "Blue-Gray"}, {"k", "Orlim", "Black"}}, -1, 0, "t",
                   "Vostel/Blue-Gray*3 | Orlim/Black*2", "B"},
        FormatCase{"backspaceOverTheOnlyGlyphThenK",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, -1, 0, "{Back}k",
                   "Vostel/Blue-Gray*3 | Orlim/Black*1", "B B"},
        FormatCase{"deleteOverTheOnlyGlyphThenK",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, 5, 0, "{Del}k",
                   "Vostel/Blue-Gray*3 | Orlim/Black*1", "B B"},
        FormatCase{"backspaceOverTheFirstGlyphThenK",
                   {{"you", "Vostel", "Blue-Gray"}, {"bv", "Orlim", "Black"}}, 6, 0, "{Back}k",
                   "Vostel/Blue-Gray*3 | Orlim/Black*2", "B B"},
        FormatCase{"typingOverTheWholeParagraph",
                   {{"you", "Vostel", "Blue-Gray"}, {"bv", "Orlim", "Black"}}, 5, 2, "kt",
                   "Vostel/Blue-Gray*3 | Orlim/Black*2", "B B"},
        FormatCase{"altEntryAfterBackspace",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, -1, 0,
                   "{Back}{Alt+a}", "Vostel/Blue-Gray*3 | Orlim/Black*1", "B B"},
        FormatCase{"altEntryOnANewLine", {}, -1, 0, "{English}you{Enter}{Bangla}{Alt+a}k",
                   "Vostel/Blue-Gray*3 | Orlim/Black*2", "E E E E E B B B"},
        FormatCase{"altEntryOverTheOnlyGlyph",
                   {{"you", "Vostel", "Blue-Gray"}, {"d", "Orlim", "Black"}}, -1, 0, "{Alt+b}",
                   "Vostel/Blue-Gray*3 | Orlim/Black*1", "B"},
        // What is kept goes with a move of the caret, and gives way to a
        // mode or a font the user chooses.
        FormatCase{"droppedWhenTheCaretMoves",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, -1, 0,
                   "{Back}{Left}{Right}k", "Vostel/Blue-Gray*3 | Vostel/Blue-Gray*1",
                   "B E E E"},
        FormatCase{"englishChosenAfterBackspace",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, -1, 0,
                   "{Back}{English}k", "Vostel/Blue-Gray*3 | Vostel/Blue-Gray*1", "B E E"},
        // Lines joined by Backspace go on in the format on the left.
        FormatCase{"backspaceJoiningLinesKeepsNothing",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, 5, 0, "{Back}x",
                   "Vostel/Blue-Gray*4 Orlim/Black*1", "E E"},
        FormatCase{"fontChosenAfterBackspace",
                   {{"you", "Vostel", "Blue-Gray"}, {"b", "Orlim", "Black"}}, -1, 0,
                   "{Back}{font Dulmaver}k", "Vostel/Blue-Gray*3 | Dulmaver/Black*1",
                   "B B B"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::test
