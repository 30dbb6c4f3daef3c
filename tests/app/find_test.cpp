#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/find_dialog.h"
#include "app/font_names.h"
#include "fakes.h"
#include "platform/box/box_layout.h"
#include "platform/text_format.h"

namespace app::test {
namespace {

engine::GlyphString Codes(const std::string& s) {
  return engine::GlyphString(s.begin(), s.end());
}

std::string Text(const engine::GlyphString& codes) { return std::string(codes.begin(), codes.end()); }

// A window whose document holds `text`, with the caret at its start.
std::unique_ptr<MainWindow> WithText(World& w, const std::string& text) {
  auto win = LoadedWindow(w);
  Box(*win).SetSelText(Codes(text));
  Box(*win).SetSelStart(0);
  return win;
}

FindDialog& Open(MainWindow& win) {
  win.EditFindCommand();
  FindDialog& f = *win.FindForm();
  // The window system activates the dialog a moment after the show; only
  // then do its boxes get the focus.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
  return f;
}

void SetBox(platform::TypingBox& box, const std::string& text) {
  box.SetSelStart(0);
  box.SetSelLength(box.Len());
  box.SetSelText(Codes(text));
}

// The whole text in Vostel, an English font, the caret at the start: a
// replacement written in Orlim then shows.
void AllInVostel(platform::TypingBox& doc) {
  Select(doc, 0, doc.Len());
  doc.SetSelFontName(kVostel);
  doc.SetSelStart(0);
}

// The dialog set up by the user: languages chosen, both texts written.
FindDialog& Ready(MainWindow& win, const std::string& what, const std::string& with,
                  const char* replaceLanguage = kListEnglish) {
  FindDialog& f = Open(win);
  f.SetListChoice(f.findLanguageList, kListEnglish);
  SetBox(*f.findBox, what);
  f.SetListChoice(f.replaceLanguageList, replaceLanguage);
  SetBox(*f.replaceBox, with);
  return f;
}

struct Selection {
  int start, length;
  bool operator==(const Selection&) const = default;
};
Selection Sel(platform::TypingBox& box) { return {box.SelStart(), box.SelLength()}; }
void PrintTo(const Selection& s, std::ostream* os) { *os << s.start << "+" << s.length; }

constexpr const char* kNotFound =
    "Talvenor Zemvik has finished searching the document.\rThe search item was not found. ";
constexpr const char* kEnd = "End of document reached. ";
// What Find Next selected, where it showed a message instead: the not-found
// message, or the end message after a match found.
constexpr Selection kNone{-1, -1};
constexpr Selection kEndReached{-2, -2};

QString LastMessage(World& w) { return w.messages.shown.empty() ? "" : w.messages.shown.back().text; }

void Type(QWidget* box, const QString& keys) {
  for (QChar c : keys) {
    int key = c.toUpper().unicode();
    if (c == ' ') key = Qt::Key_Space;
    const Qt::KeyboardModifiers m = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    for (QEvent::Type t : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent e(t, key, m, QString(c));
      QCoreApplication::sendEvent(box, &e);
    }
  }
}

// --- opening ---

TEST(FindDialog, MenuAndToolbarShowOneModelessDialog) {
  World w;
  auto win = WithText(w, "abc");
  win->MenuEntry("mnuEditFind")->trigger();
  FindDialog* f = win->FindForm();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(f->isModal());
  EXPECT_EQ(f->windowTitle(), "Talvenor Find/Replace");
  EXPECT_EQ(f->parentWidget(), win.get());
  EXPECT_EQ(win->FindBox(0), f->findBox);
  EXPECT_EQ(win->FindBox(1), f->replaceBox);
  f->FindPos = 2;
  win->Button("FindReplace")->trigger();  // already open: shown, not loaded again
  EXPECT_EQ(win->FindForm(), f);
  EXPECT_EQ(f->FindPos, 2);
  f->cmdCancel->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(win->FindBox(0), nullptr) << "a closed dialog has no boxes to type in";
  win->Button("FindReplace")->trigger();
  EXPECT_EQ(win->FindForm(), f);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->FindPos, 0) << "each show loads anew";
  w.messages.answers.push_back(MsgAnswer::No);  // the changes are not saved
  win->close();
  EXPECT_FALSE(f->isVisible()) << "the main window's unload closes it";
}

TEST(FindDialog, LoadOverABanglaSelection) {
  World w;
  auto win = WithText(w, "ab kv");
  Select(Box(*win), 3, 2);
  FindDialog& f = Open(*win);
  EXPECT_EQ(Text(f.findBox->TextCodes()), "kv");
  Select(*f.findBox, 0, 2);
  EXPECT_EQ(f.findBox->SelFontName(), "Mirudo");
  EXPECT_EQ(f.findBox->SelFontSize(), 14);
  EXPECT_EQ(f.findLanguageList->currentText(), kListBangla);
  EXPECT_TRUE(f.BanglaTyping);
  EXPECT_TRUE(f.caseSensitiveCheck->isChecked());
  EXPECT_FALSE(f.caseSensitiveCheck->isEnabled());
  EXPECT_EQ(f.replaceLanguageList->currentText(), kListSelect);
  EXPECT_EQ(Text(f.replaceBox->TextCodes()), kLoadPlaceholder);
  EXPECT_FALSE(f.replaceBox->isEnabled());
  EXPECT_FALSE(f.cmdReplace->isEnabled());
  EXPECT_FALSE(f.cmdReplaceAll->isEnabled());
  EXPECT_TRUE(w.messages.shown.empty());
}

TEST(FindDialog, LoadOverMixedFontsReportsAndLeavesTheLanguageOpen) {
  World w;
  auto win = WithText(w, "abcd");
  Select(Box(*win), 2, 2);
  Box(*win).SetSelFontName("Vostel");
  Select(Box(*win), 0, 4);
  FindDialog& f = Open(*win);
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text,
            "You have probably selcted mixed fonts,\rPlease select only the word excluding spaces.");
  EXPECT_EQ(w.messages.shown[0].title, "Font selection");
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.findBox->Len(), 0);
  EXPECT_EQ(f.findLanguageList->currentIndex(), -1);
  EXPECT_FALSE(f.BanglaTyping) << "unchanged from the start";
  EXPECT_EQ(f.replaceLanguageList->currentText(), kListSelect);
  EXPECT_FALSE(f.cmdReplace->isEnabled());
}

TEST(FindDialog, ReopenedOverEnglishTextStopsTransliterating) {
  World w;
  auto win = WithText(w, "kv xy");
  Select(Box(*win), 0, 2);
  FindDialog& f = Open(*win);
  ASSERT_TRUE(f.BanglaTyping);
  f.FindCancel();
  Select(Box(*win), 3, 2);
  Box(*win).SetSelFontName("Times New Roman");
  win->EditFindCommand();
  EXPECT_EQ(f.findLanguageList->currentText(), kListEnglish);
  EXPECT_FALSE(f.BanglaTyping);
  EXPECT_TRUE(f.caseSensitiveCheck->isEnabled());
  EXPECT_TRUE(f.caseSensitiveCheck->isChecked());
  Select(*f.findBox, 0, 2);
  EXPECT_EQ(f.findBox->SelFontName(), "Times New Roman");
  f.findBox->SetSelStart(2);
  Type(f.findBox, "bke");
  EXPECT_EQ(Text(f.findBox->TextCodes()), "xybke");
}

// --- typing in the boxes ---

TEST(FindDialog, BothBoxesTypeThroughTheEngine) {
  struct Case {
    int box;
    const char* keys;
    engine::GlyphString typed;
  };
  const Case cases[] = {
      {0, "bke", {98, 101, 107}},
      {1, "bke", {98, 101, 107}},
      {0, "bki", {98, 105, 107}},
      {1, "bkE", {98, 69, 107}},
      {0, ",,", {250}},
      {1, "..", {94}},
      {0, "n^", {78}},
      {1, "n^", {78}},
  };
  for (const Case& c : cases) {
    World w;
    auto win = WithText(w, "kv");
    Select(Box(*win), 0, 2);
    FindDialog& f = Open(*win);
    f.SetListChoice(f.replaceLanguageList, kListBangla);
    f.Boxes()[c.box]->setFocus();
    ASSERT_EQ(win->Engine().flags.FindBoxIndex, c.box);
    SetBox(*f.Boxes()[c.box], "");
    Type(f.Boxes()[c.box], c.keys);
    EXPECT_EQ(f.Boxes()[c.box]->TextCodes(), c.typed) << c.box << " " << c.keys;
    EXPECT_EQ(Text(Box(*win).TextCodes()), "kv") << "the document is not touched";
  }
}

TEST(FindDialog, FindBoxIndexFollowsClickAndFocus) {
  World w;
  auto win = WithText(w, "kv");
  FindDialog& f = Open(*win);
  engine::EngineFlags& flags = win->Engine().flags;
  EXPECT_EQ(flags.FindBoxIndex, 0);
  f.SetListChoice(f.replaceLanguageList, kListBangla);
  EXPECT_EQ(flags.FindBoxIndex, 1) << "the chosen box got the focus";
  f.cmdFindAgain->setFocus(Qt::TabFocusReason);
  f.findBox->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(flags.FindBoxIndex, 0) << "reached by Tab";
  flags.FindBoxIndex = 1;
  QTest::mouseClick(f.findBox->viewport(), Qt::LeftButton);
  EXPECT_EQ(flags.FindBoxIndex, 0) << "a click into the box that has the focus";
  SetBox(*f.replaceBox, "abc");
  QTest::mouseClick(f.replaceBox->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(flags.FindBoxIndex, 1);
  EXPECT_EQ(win->Engine().win.CaretPos, f.replaceBox->SelStart()) << "the caret of the replace box";
}

// The font and size of a box's whole text, as "Mirudo 14".
QString FontOf(platform::TypingBox& box) {
  Select(box, 0, box.Len());
  const QString font = box.SelFontName().value_or("mixed") + " " +
                       (box.SelFontSize() ? QString::number(*box.SelFontSize()) : "mixed");
  box.SetSelStart(box.Len());
  return font;
}

void Press(QWidget* box, int key, Qt::KeyboardModifiers mods) {
  for (QEvent::Type t : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(t, key, mods);
    QCoreApplication::sendEvent(box, &e);
  }
}

// A language the user picks from a box's list.
void Choose(QComboBox* list, const char* entry) {
  const int i = list->findText(entry);
  ASSERT_GE(i, 0) << entry;
  list->setCurrentIndex(i);
  emit list->activated(i);
}

// The dialog's box `index` as its own language choice leaves it, the other
// box's language English.
platform::TypingBox& ChosenBox(FindDialog& f, int index, const char* language) {
  QComboBox* lists[2] = {f.findLanguageList, f.replaceLanguageList};
  Choose(lists[1 - index], kListEnglish);
  Choose(lists[index], language);
  return *f.Boxes()[index];
}

// A box emptied by the user and typed into again keeps the font its own
// language gave it, and keeps it while the other box's language changes and
// the user clicks back into it; so does an empty box in which Ctrl+A selects
// nothing. (Qt would write into an emptied box in the box's design font.)
TEST(FindDialog, BoxesKeepTheirLanguagesFont) {
  // Ctrl+A at once in a box as the load or a language choice left it: the
  // find box holds the word the dialog was opened over, or nothing; the
  // replace box was emptied by its choice.
  struct Opening {
    const char* name;
    const char* text;  // the document's, all in `font`
    const char* font;
    bool selected;  // the whole text, else a caret at its end
  };
  const Opening openings[] = {
      {"emptyDocument", "", nullptr, false},
      {"banglaWord", "kv", "Orlim", true},
      {"banglaCaret", "kv", "Orlim", false},
      {"englishWord", "ab", "Times New Roman", true},
      {"englishCaret", "ab", "Times New Roman", false},
  };
  for (const Opening& o : openings) {
    for (int index : {0, 1}) {
      SCOPED_TRACE(std::string(o.name) + (index == 0 ? " findBox" : " replaceBox"));
      const bool bangla = !o.font || IsBanglaFont(o.font);
      World w;
      auto win = WithText(w, o.text);
      if (o.font) {
        Select(Box(*win), 0, Box(*win).Len());
        Box(*win).SetSelFontName(o.font);
      }
      if (!o.selected) Box(*win).SetSelStart(Box(*win).Len());
      FindDialog& f = Open(*win);
      if (index == 1) Choose(f.replaceLanguageList, bangla ? kListBangla : kListEnglish);
      platform::TypingBox& box = *f.Boxes()[index];
      ASSERT_EQ(box.Len(), index == 0 && o.selected ? 2 : 0);
      Press(&box, Qt::Key_A, Qt::ControlModifier);
      ASSERT_EQ(box.SelLength(), box.Len());
      Type(&box, "gan");
      ASSERT_GT(box.Len(), 0);
      EXPECT_EQ(FontOf(box), QString(bangla ? "Mirudo 14" : "Times New Roman 14"));
    }
  }

  // How the box is emptied after "ab" is typed; "" leaves it as the
  // language choice left it.
  const char* const emptyings[] = {"", "Ctrl+A b", "Ctrl+A Delete", "Ctrl+A Backspace",
                                   "Backspace"};
  for (int index : {0, 1}) {
    for (const char* language : {kListBangla, kListEnglish}) {
      for (const QString emptying : emptyings) {
        const std::string at = std::string(index == 0 ? "findBox" : "replaceBox") + language +
                               " " + emptying.toStdString();
        const QString font = language == kListBangla ? "Mirudo 14" : "Times New Roman 14";
        World w;
        auto win = WithText(w, "kv");
        FindDialog& f = Open(*win);
        QComboBox* lists[2] = {f.findLanguageList, f.replaceLanguageList};
        platform::TypingBox& box = ChosenBox(f, index, language);
        ASSERT_TRUE(box.hasFocus()) << at;
        if (!emptying.isEmpty()) {
          Type(&box, "ab");
          EXPECT_EQ(FontOf(box), font) << at;
        }
        if (emptying.startsWith("Ctrl+A")) {
          Press(&box, Qt::Key_A, Qt::ControlModifier);
          ASSERT_EQ(box.SelLength(), box.Len()) << at;
          if (emptying.endsWith("b")) Type(&box, "b");
          if (emptying.endsWith("Delete")) Press(&box, Qt::Key_Delete, Qt::NoModifier);
          if (emptying.endsWith("Backspace")) Press(&box, Qt::Key_Backspace, Qt::NoModifier);
        } else if (emptying == "Backspace") {
          while (box.Len() > 0) Press(&box, Qt::Key_Backspace, Qt::NoModifier);
        }
        Type(&box, "b");
        ASSERT_GT(box.Len(), 0) << at;
        EXPECT_EQ(FontOf(box), font) << at << ", typed again";
        std::vector<const char*> others = {kListBangla, kListEnglish};
        if (index == 0) others.push_back(kListSelect);
        for (const char* other : others) {
          // The other box emptied by its choice; this box emptied again.
          Choose(lists[1 - index], other);
          EXPECT_EQ(FontOf(box), font) << at << ", other box" << other;
          QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(2, 2));
          ASSERT_TRUE(box.hasFocus()) << at;
          Press(&box, Qt::Key_A, Qt::ControlModifier);
          Press(&box, Qt::Key_Delete, Qt::NoModifier);
          Choose(lists[1 - index], other);
          QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(2, 2));
          Type(&box, "b");
          EXPECT_EQ(FontOf(box), font) << at << ", other box" << other << ", typed again";
        }
        // The box's own choice of the other language clears it for that
        // language's font.
        const bool bangla = language == kListBangla;
        Choose(lists[index], bangla ? kListEnglish : kListBangla);
        Type(&box, "b");
        EXPECT_EQ(FontOf(box), bangla ? "Times New Roman 14" : "Mirudo 14") << at;
      }
    }
  }
}

// An Enter typed into an empty box (the boxes have no keys of their own for
// it, so it writes a line break there) and taken back leaves the box typing
// in its language's font, as before the Enter.
TEST(FindDialog, AnEnterTakenBackInAnEmptyBoxKeepsItsLanguagesFont) {
  const std::pair<const char*, std::vector<int>> ways[] = {
      {"Enter then Backspace", {Qt::Key_Return, Qt::Key_Backspace}},
      {"Enter, Left then Delete", {Qt::Key_Return, Qt::Key_Left, Qt::Key_Delete}},
      {"two Enters then two Backspaces",
       {Qt::Key_Return, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Backspace}},
  };
  for (int index : {0, 1}) {
    for (const char* language : {kListBangla, kListEnglish}) {
      for (const auto& [way, keys] : ways) {
        SCOPED_TRACE(std::string(index == 0 ? "findBox " : "replaceBox ") + language + ", " +
                     way);
        World w;
        auto win = WithText(w, "kv");
        platform::TypingBox& box = ChosenBox(Open(*win), index, language);
        ASSERT_TRUE(box.hasFocus());
        ASSERT_EQ(box.Len(), 0);
        for (int key : keys) Press(&box, key, Qt::NoModifier);
        ASSERT_EQ(box.Len(), 0);
        Type(&box, "b");
        const QString font = language == kListBangla ? "Mirudo 14" : "Times New Roman 14";
        EXPECT_EQ(FontOf(box), font);
      }
    }
  }
}

// The box `index` of the dialog gets the focus as a user's click gives it,
// the caret where it was: the engine types into it.
void Into(FindDialog& f, int index) {
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.Boxes()[index]->setFocus();
  ASSERT_TRUE(f.Boxes()[index]->hasFocus());
}

// Ctrl+Z and Ctrl+Y in a box reach only what the user typed, pasted or
// deleted there: what the dialog wrote into it (the load's find text and
// placeholder, a language choice's clearing, an earlier opening's text) is
// no step of the box's history. After the undos a typed key takes the font
// the load or the language choice set, and Replace never writes the
// placeholder: while a match is current, every change of the replacement
// sets Replace as Find Next does, off for an empty box.
TEST(FindDialog, UndoInABoxTakesBackOnlyTheUsersEdits) {
  struct Row {
    const char* name;
    const char* opening;  // "selected", "caret again" or "second match"
    const char* font;     // the document's
    std::vector<const char*> keys;  // the user's, then the undos and redos
    std::string text;               // the box's after them
    const char* boxFont;            // of the box's text once a key is typed
    bool replace;                   // Replace enabled after them
  };
  const Row rows[] = {
      // Find opened over "ab": the box holds "ab", the list a language.
      {"banglaOpening", "selected", "Orlim", {"Ctrl+Z"}, "ab", "Mirudo 14", false},
      {"englishOpening", "selected", "Vostel", {"Ctrl+Z"}, "ab", "Times New Roman 14", false},
      {"openedAgainOverACaret", "caret again", "Orlim", {"Ctrl+Z"}, "", "Mirudo 14", false},
      // "xy" typed into the replace box, English, after its language was
      // chosen; Find Next twice: the second "ab" is the match.
      {"replaceBoxUndoneThrice", "second match", "Vostel", {"Ctrl+Z", "Ctrl+Z", "Ctrl+Z"}, "",
       "Times New Roman 14", false},
      {"replaceBoxUndoneTwice", "second match", "Vostel", {"Ctrl+Z", "Ctrl+Z"}, "",
       "Times New Roman 14", false},
      {"replaceBoxUndoneOnce", "second match", "Vostel", {"Ctrl+Z"}, "x", "Times New Roman 14",
       true},
      {"replaceBoxRedone", "second match", "Vostel", {"Ctrl+Z", "Ctrl+Z", "Ctrl+Z", "Ctrl+Y"},
       "x", "Times New Roman 14", true},
      // The user's own edits, taken back exactly, font kept.
      {"typedThenUndone", "selected", "Orlim", {"type k", "Ctrl+Z", "Ctrl+Z"}, "ab",
       "Mirudo 14", false},
      {"pastedThenUndone", "selected", "Orlim", {"paste cd", "Ctrl+Z"}, "ab", "Mirudo 14",
       false},
      {"pastedUndoneRedone", "selected", "Vostel", {"paste cd", "Ctrl+Z", "Ctrl+Y"}, "abcd",
       "Times New Roman 14", false},
      {"deletedThenUndone", "selected", "Orlim", {"Backspace", "Backspace", "Ctrl+Z"}, "a",
       "Mirudo 14", false},
      {"allDeletedThenUndone", "selected", "Vostel", {"Ctrl+A", "Delete", "Ctrl+Z", "Ctrl+Z"},
       "ab", "Times New Roman 14", false},
      {"replacementEmptiedThenUndone", "second match", "Vostel",
       {"Ctrl+A", "Delete", "Ctrl+Z"}, "xy", "Times New Roman 14", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    World w;
    const std::string document = "ab kd ab ak ab";
    auto win = WithText(w, document);
    platform::TypingBox& doc = Box(*win);
    Select(doc, 0, doc.Len());
    doc.SetSelFontName(row.font);
    const std::string opening = row.opening;
    if (opening == "caret again") {
      Select(doc, 0, 2);
      Open(*win).FindCancel();
      doc.SetSelStart(4);
    } else {
      Select(doc, 0, 2);
    }
    FindDialog& f = Open(*win);
    int index = 0;
    if (opening == "second match") {
      Choose(f.replaceLanguageList, kListEnglish);
      Type(f.replaceBox, "xy");
      f.cmdFindAgain->click();
      f.cmdFindAgain->click();
      ASSERT_EQ(Sel(doc), (Selection{6, 2}));
      ASSERT_TRUE(f.cmdReplace->isEnabled());
      index = 1;
    }
    platform::TypingBox& box = *f.Boxes()[index];
    Into(f, index);
    const QString lists[2] = {f.findLanguageList->currentText(),
                              f.replaceLanguageList->currentText()};
    for (const std::string key : row.keys) {
      if (key == "Ctrl+Z") Press(&box, Qt::Key_Z, Qt::ControlModifier);
      if (key == "Ctrl+Y") Press(&box, Qt::Key_Y, Qt::ControlModifier);
      if (key == "Ctrl+A") Press(&box, Qt::Key_A, Qt::ControlModifier);
      if (key == "Delete") Press(&box, Qt::Key_Delete, Qt::NoModifier);
      if (key == "Backspace") Press(&box, Qt::Key_Backspace, Qt::NoModifier);
      if (key == "type k") Type(&box, "k");
      if (key.starts_with("paste ")) {
        QApplication::clipboard()->setText(QString::fromStdString(key.substr(6)));
        Press(&box, Qt::Key_V, Qt::ControlModifier);
      }
    }
    EXPECT_EQ(Text(box.TextCodes()), row.text);
    EXPECT_EQ(f.cmdReplace->isEnabled(), row.replace);
    EXPECT_EQ(f.cmdReplaceAll->isEnabled(), row.replace);
    box.SetSelStart(box.Len());  // an undone deletion gives back its selection
    Type(&box, "k");
    EXPECT_EQ(Text(box.TextCodes()).substr(0, row.text.size()), row.text);
    EXPECT_EQ(FontOf(box), row.boxFont);
    EXPECT_EQ(f.findLanguageList->currentText(), lists[0]);
    EXPECT_EQ(f.replaceLanguageList->currentText(), lists[1]);
    const bool replacing = f.cmdReplace->isEnabled();
    EXPECT_EQ(replacing, index == 1) << "a replacement typed, a match current";
    f.cmdReplace->click();
    const engine::GlyphString after = doc.TextCodes();
    EXPECT_EQ(Text(after).find(kLoadPlaceholder), std::string::npos);
    if (replacing) {
      EXPECT_EQ(Text(after), "ab kd " + row.text + "k ak ab");
    } else {
      EXPECT_EQ(Text(after), document);
    }
  }
}

// Replace and Replace All write no placeholder into the document, however
// the replace box came to hold it.
TEST(FindDialog, ThePlaceholderNeverReachesTheDocument) {
  for (const bool all : {false, true}) {
    World w;
    auto win = WithText(w, "ab ab");
    FindDialog& f = Ready(*win, "ab", kLoadPlaceholder);
    f.cmdFindAgain->click();
    ASSERT_EQ(Sel(Box(*win)), (Selection{0, 2}));
    w.messages.answers.push_back(MsgAnswer::No);
    // Whatever the buttons show.
    all ? f.ReplaceAll() : f.ReplaceCurrent();
    EXPECT_EQ(Text(Box(*win).TextCodes()), "ab ab") << all;
  }
}

// --- searching ---

TEST(FindNext, NotFound) {
  World w;
  auto win = WithText(w, "abc abc");
  FindDialog& f = Ready(*win, "xyz", "q");
  f.cmdFindAgain->click();
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text, kNotFound);
  EXPECT_EQ(w.messages.shown[0].title, "Talvenor Find/Replace");
  EXPECT_EQ(w.messages.shown[0].icon, MsgIcon::Information);
  EXPECT_EQ(f.FindPos, 0);
  EXPECT_FALSE(f.cmdReplace->isEnabled());
  EXPECT_FALSE(f.cmdReplaceAll->isEnabled());
}

TEST(FindNext, EmptyFindTextFindsNothing) {
  World w;
  auto win = WithText(w, "abc");
  FindDialog& f = Ready(*win, "", "q");
  f.FindNext();
  EXPECT_EQ(LastMessage(w), kNotFound);
  EXPECT_EQ(Sel(Box(*win)), (Selection{0, 0}));
}

TEST(FindNext, StepsThroughTheMatchesThenTheEndThenFromTheTop) {
  World w;
  auto win = WithText(w, "ab xab ab");
  FindDialog& f = Ready(*win, "ab", "q");
  for (int start : {0, 4, 7}) {
    f.FindNext();
    EXPECT_EQ(Sel(Box(*win)), (Selection{start, 2}));
    EXPECT_TRUE(f.cmdReplace->isEnabled());
    EXPECT_TRUE(f.cmdReplaceAll->isEnabled());
  }
  EXPECT_TRUE(w.messages.shown.empty());
  f.FindNext();
  EXPECT_EQ(LastMessage(w), kEnd);
  EXPECT_FALSE(f.cmdReplace->isEnabled());
  EXPECT_FALSE(f.FoundAny);
  f.FindNext();
  EXPECT_EQ(Sel(Box(*win)), (Selection{0, 2}));
  EXPECT_EQ(w.messages.shown.size(), 1u);
}

TEST(FindNext, CaseInsensitiveOnlyWhenUnchecked) {
  World w;
  auto win = WithText(w, "Word word");
  FindDialog& f = Ready(*win, "wORD", "q");
  EXPECT_TRUE(f.caseSensitiveCheck->isEnabled()) << "English in both lists";
  f.FindNext();
  EXPECT_EQ(LastMessage(w), kNotFound);
  f.caseSensitiveCheck->setChecked(false);
  f.FindNext();
  EXPECT_EQ(Sel(Box(*win)), (Selection{0, 4}));
  f.FindNext();
  EXPECT_EQ(Sel(Box(*win)), (Selection{5, 4}));
  f.SetListChoice(f.findLanguageList, kListBangla);
  EXPECT_TRUE(f.caseSensitiveCheck->isChecked()) << "Bangla is searched exactly";
  EXPECT_FALSE(f.caseSensitiveCheck->isEnabled());
}

TEST(FindNext, MatchInTheThirdParagraphAndAcrossALineBreak) {
  World w;
  auto win = WithText(w, "ab\r\ncd\r\nxyz q");
  FindDialog& f = Ready(*win, "xy", "q");
  f.FindNext();
  EXPECT_EQ(Sel(Box(*win)), (Selection{8, 2}));
  EXPECT_EQ(Text(Box(*win).SelTextCodes()), "xy");

  SetBox(*f.findBox, "d\r\nx");
  f.FindPos = 0;
  f.FindNext();
  EXPECT_EQ(Sel(Box(*win)), (Selection{5, 4}));
  EXPECT_EQ(Text(Box(*win).SelTextCodes()), "d\r\nx");
  f.ReplaceCurrent();
  EXPECT_EQ(Text(Box(*win).TextCodes()), "ab\r\ncqyz q");
}

TEST(FindNext, MatchBeyond32767) {
  World w;
  std::string text;
  for (int line = 0; line < 400; ++line) text += std::string(98, 'x') + "\r\n";
  text.replace(35000, 3, "abc");
  auto win = WithText(w, text);
  FindDialog& f = Ready(*win, "abc", "Q");
  f.FindNext();
  EXPECT_EQ(f.FindPos, 35001);
  EXPECT_EQ(Sel(Box(*win)), (Selection{35000, 3}));
  w.messages.answers.push_back(MsgAnswer::No);
  f.cmdReplaceAll->click();
  EXPECT_EQ(Text(Box(*win).TextCodes()).substr(34998, 4), "\r\nQx");
}

TEST(FindNext, PlaceholdersKeepReplaceDisabled) {
  World w;
  auto win = WithText(w, "ab ab");
  FindDialog& f = Open(*win);
  f.SetListChoice(f.findLanguageList, kListEnglish);
  SetBox(*f.findBox, "ab");
  f.FindNext();  // the load's placeholder in the replace box
  EXPECT_EQ(Sel(Box(*win)), (Selection{0, 2}));
  EXPECT_FALSE(f.cmdReplace->isEnabled());

  f.SetListChoice(f.replaceLanguageList, kListEnglish);
  SetBox(*f.replaceBox, "Q");
  f.FindNext();
  ASSERT_TRUE(f.cmdReplace->isEnabled());
  f.SetListChoice(f.replaceLanguageList, kListSelect);
  EXPECT_EQ(Text(f.replaceBox->TextCodes()), kSelectPlaceholder);
  EXPECT_FALSE(f.cmdReplace->isEnabled());
  EXPECT_FALSE(f.cmdReplaceAll->isEnabled());
  f.FindNext();
  EXPECT_FALSE(f.cmdReplace->isEnabled()) << "even after a match";
  f.ReplaceCurrent();
  f.ReplaceAll();
  EXPECT_EQ(Text(Box(*win).TextCodes()), "ab ab");
}

// --- replacing ---

TEST(ReplaceCurrent, ReplacesAndMovesOnThenReportsTheEnd) {
  World w;
  auto win = WithText(w, "ab ab");
  FindDialog& f = Ready(*win, "ab", "XY");
  f.FindNext();
  f.cmdReplace->click();
  EXPECT_EQ(Text(Box(*win).TextCodes()), "XY ab");
  EXPECT_EQ(Sel(Box(*win)), (Selection{3, 2}));
  EXPECT_TRUE(w.messages.shown.empty());
  f.cmdReplace->click();
  EXPECT_EQ(Text(Box(*win).TextCodes()), "XY XY");
  EXPECT_EQ(LastMessage(w), "Selected text has been replaced.\rEnd of document reached.");
  EXPECT_FALSE(f.cmdReplace->isEnabled());
  EXPECT_FALSE(f.Replaced);
  EXPECT_FALSE(f.FoundAny);
  // The English replacement is written in Vostel.
  Select(Box(*win), 3, 2);
  EXPECT_EQ(Box(*win).SelFontName(), "Vostel");
  Select(Box(*win), 2, 1);
  EXPECT_EQ(Box(*win).SelFontName(), "Orlim");
}

// Where a Replace or a Replace All leaves no match current, Replace and
// Replace All are off, whether or not a message says so: a Replace that
// finds no further match and replaced none before says nothing, and a
// Replace All whose match was typed over asks nothing. A click then, or
// after an edit of a box and a word selected, would write text that no
// search found: a second copy at the caret, over the word, or nothing in
// its place. The next Find Next still reports the end first. Each row:
// the Find Next clicks, the click that ends the search, what the user does
// next, the click after; the last row is a Replace that finds a next match.
TEST(ReplaceCurrent, NoMatchLeftLeavesTheButtonsOff) {
  struct Row {
    const char* name;
    std::string text;
    int finds;       // Find Next clicks first
    bool typedOver;  // "e" typed over the match, then Replace All; else Replace
    std::vector<const char*> then;  // what the user does next
    bool findNext;                  // the click after: Find Next, else Replace
    std::string ended;              // the document after the ending click
    bool on;                        // Replace and Replace All after it
    std::string after;              // the document after the click after
    const char* message;            // shown by the click after, or none
    const char* language = kListEnglish;  // the replacement's
    Selection match{};                    // with the buttons on: the match selected
  };
  constexpr const char* kReplacedEnd = "Selected text has been replaced.\rEnd of document reached.";
  const Row rows[] = {
      {"onlyMatch", "ab kd", 1, false, {}, false, "xy kd", false, "xy kd", nullptr, kListBangla},
      {"onlyMatchReplacementEmptied", "ab kd", 1, false, {"replace: empty", "select kd"}, false,
       "xy kd", false, "xy kd", nullptr},
      {"onlyMatchFindTyped", "ab kd", 1, false, {"find: k", "select kd"}, false, "xy kd", false,
       "xy kd", nullptr},
      {"onlyMatchThenFindNext", "ab kd", 1, false, {}, true, "xy kd", false, "xy kd", kEnd},
      {"lastMatchFirst", "kd ab ab", 2, false, {}, false, "kd ab xy", false, "kd ab xy", nullptr},
      {"typedOverReplacementEmptied", "ab kd", 1, true, {"replace: empty", "select kd"}, false,
       "e kd", false, "e kd", nullptr},
      {"typedOverFindTyped", "ab kd", 1, true, {"find: k", "select kd"}, false, "e kd", false,
       "e kd", nullptr},
      {"typedOverReplacementTyped", "ab kd", 1, true, {"replace: q", "select kd"}, false, "e kd",
       false, "e kd", nullptr},
      {"nextMatchFound", "ab kd ab", 1, false, {}, false, "xy kd ab", true, "xy kd xy",
       kReplacedEnd, kListEnglish, {6, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    World w;
    auto win = WithText(w, row.text);
    platform::TypingBox& doc = Box(*win);
    AllInVostel(doc);
    FindDialog& f = Ready(*win, "ab", "xy", row.language);
    for (int i = 0; i < row.finds; ++i) f.cmdFindAgain->click();
    const int at = doc.SelStart();
    if (row.typedOver) {
      doc.setFocus();
      Type(&doc, "e");
      f.cmdReplaceAll->click();
    } else {
      f.cmdReplace->click();
    }
    EXPECT_EQ(Text(doc.TextCodes()), row.ended);
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_EQ(f.cmdReplace->isEnabled(), row.on);
    EXPECT_EQ(f.cmdReplaceAll->isEnabled(), row.on);
    if (row.on) {
      EXPECT_EQ(Sel(doc), row.match);
    }
    if (!row.typedOver) {
      const Selection left = Sel(doc);
      Select(doc, at, 2);
      EXPECT_EQ(doc.SelFontName(), row.language == kListEnglish ? kVostel : kOrlim);
      Select(doc, left.start, left.length);
    }
    for (const std::string step : row.then) {
      if (step == "select kd") {
        Select(doc, static_cast<int>(Text(doc.TextCodes()).find("kd")), 2);
        continue;
      }
      const int index = step.starts_with("find") ? 0 : 1;
      platform::TypingBox& box = *f.Boxes()[index];
      Into(f, index);
      if (step.ends_with("empty")) {
        Press(&box, Qt::Key_A, Qt::ControlModifier);
        Press(&box, Qt::Key_Delete, Qt::NoModifier);
        ASSERT_EQ(box.Len(), 0);
      } else {
        const engine::GlyphString before = box.TextCodes();
        Type(&box, QString::fromStdString(step.substr(step.find(": ") + 2)));
        ASSERT_NE(box.TextCodes(), before);
      }
    }
    (row.findNext ? f.cmdFindAgain : f.cmdReplace)->click();
    EXPECT_EQ(Text(doc.TextCodes()), row.after);
    EXPECT_EQ(LastMessage(w), row.message ? row.message : "");
    EXPECT_FALSE(f.cmdReplace->isEnabled());
    EXPECT_FALSE(f.cmdReplaceAll->isEnabled());
  }
}

// The button the user pressed goes off with the focus: Find Next takes it,
// so that Enter searches on, and neither writes again nor closes the dialog.
TEST(ReplaceCurrent, NoMatchLeftGivesFindNextTheFocus) {
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "Replace All over a match typed over" : "Replace of the only match");
    World w;
    auto win = WithText(w, "ab kd");
    platform::TypingBox& doc = Box(*win);
    AllInVostel(doc);
    FindDialog& f = Ready(*win, "ab", "xy");
    f.cmdFindAgain->click();
    if (all) {
      doc.setFocus();
      Type(&doc, "e");
    }
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::mouseClick(all ? f.cmdReplaceAll : f.cmdReplace, Qt::LeftButton);
    const std::string ended = Text(doc.TextCodes());
    ASSERT_EQ(ended, all ? "e kd" : "xy kd");
    ASSERT_TRUE(w.messages.shown.empty());
    EXPECT_EQ(QApplication::focusWidget(), f.cmdFindAgain);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Text(doc.TextCodes()), ended);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(LastMessage(w), kEnd);
  }
}

TEST(ReplaceCurrent, NothingSelectedInsertsAtTheCaret) {
  World w;
  auto win = WithText(w, "abc");
  FindDialog& f = Ready(*win, "zz", "Q");
  Box(*win).SetSelStart(1);
  f.ReplaceCurrent();
  EXPECT_EQ(Text(Box(*win).TextCodes()), "aQbc");
  EXPECT_TRUE(w.messages.shown.empty());
}

TEST(ReplaceAll, ReplacesToTheEndAndCounts) {
  World w;
  auto win = WithText(w, "ab ab-ab.ab");
  FindDialog& f = Ready(*win, "ab", "Q");
  f.FindNext();
  f.FindNext();  // from the second match on
  w.messages.answers.push_back(MsgAnswer::No);
  f.cmdReplaceAll->click();
  EXPECT_EQ(Text(Box(*win).TextCodes()), "ab Q-Q.Q");
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text,
            "End of document reached.\rTotal 3 replacements have been made. \rDo you want to "
            "search from the beginning?");
  EXPECT_EQ(w.messages.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(f.ReplaceCount, 3);
  EXPECT_FALSE(f.cmdReplace->isEnabled());
  EXPECT_FALSE(f.ReplacedAll);
  EXPECT_EQ(f.FindPos, 0);
}

// After the end messages the focus is on Find Next, in the dialog, which is
// the active window again: an Enter then types nothing into the document.
TEST(EndMessages, FocusGoesToFindNext) {
  struct Case {
    const char* name;
    std::function<void(FindDialog&)> act;
  };
  const Case cases[] = {
      {"ReplaceAllAnsweredNo", [](FindDialog& f) { f.cmdReplaceAll->click(); }},
      {"ReplaceAtTheEnd",
       [](FindDialog& f) {
         f.cmdReplace->click();
         f.cmdReplace->click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto win = WithText(w, "ab ab");
    FindDialog& f = Ready(*win, "ab", "Q");
    f.cmdFindAgain->click();
    // A match found puts the focus in the document, in the main window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == win.get(); }));
    ASSERT_EQ(QApplication::focusWidget(), &Box(*win));
    w.messages.answers.push_back(MsgAnswer::No);
    c.act(f);
    ASSERT_FALSE(w.messages.shown.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }));
    EXPECT_EQ(QApplication::focusWidget(), f.cmdFindAgain);
    const engine::GlyphString before = Box(*win).TextCodes();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Box(*win).TextCodes(), before) << "Enter typed nothing into the document";
  }
}

TEST(ReplaceAll, YesSearchesAgainFromTheTop) {
  World w;
  auto win = WithText(w, "ab x ab");
  FindDialog& f = Ready(*win, "ab", "Q");
  f.FindNext();
  f.FindNext();
  w.messages.answers.push_back(MsgAnswer::Yes);
  f.ReplaceAll();
  EXPECT_EQ(Text(Box(*win).TextCodes()), "ab x Q");
  EXPECT_EQ(Sel(Box(*win)), (Selection{0, 2})) << "the first match from the top";
  EXPECT_TRUE(f.ReplacedAll);
  // Everything found: a Replace All now asks again, with a total of 1.
  w.messages.answers.push_back(MsgAnswer::No);
  f.ReplaceAll();
  EXPECT_EQ(Text(Box(*win).TextCodes()), "Q x Q");
  EXPECT_EQ(f.ReplaceCount, 1);
}

// The box's layout keeps handles on the stretches of Qt's store of the text
// of a paragraph it holds in pieces; a Replace All inside such a paragraph,
// and each step of its undo and redo, leave none of them on a stretch that
// is gone or moved.
TEST(ReplaceAll, InALongParagraphLeavesTheLayoutNoStaleHandle) {
  World w;
  std::string text;
  for (int i = 0; text.size() < 6000; ++i) text += i % 3 ? "some words ab and more " : "ab other words ";
  auto win = WithText(w, text);
  platform::TypingBox& box = Box(*win);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
  const platform::BoxLayout* layout = platform::BoxLayoutOf(box.document());
  ASSERT_TRUE(layout->HasLong());
  FindDialog& f = Ready(*win, "ab", "Q", kListBangla);
  Box(*win).SetSelStart(2900);
  f.FindNext();
  w.messages.answers.push_back(MsgAnswer::No);
  f.ReplaceAll();
  QCoreApplication::processEvents();
  ASSERT_GT(f.ReplaceCount, 100);
  EXPECT_EQ(layout->CheckKeptRuns().toStdString(), "") << "after the Replace All";
  for (int i = 1; box.document()->isUndoAvailable(); ++i) {
    box.Undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(layout->CheckKeptRuns().toStdString(), "") << "after undo " << i;
  }
  for (int i = 1; box.document()->isRedoAvailable(); ++i) {
    box.Redo();
    QCoreApplication::processEvents();
    EXPECT_EQ(layout->CheckKeptRuns().toStdString(), "") << "after redo " << i;
  }
}

// Text typed into a run leaves Qt holding the run in stretches of one format
// side by side; the matches near such a run at the paragraph's end take the
// replacement's font all the same.
TEST(ReplaceAll, EveryReplacementTakesTheReplacementFont) {
  World w;
  std::string text;
  for (int i = 0; i < 3000; ++i)
    text += i % 100 == 50 ? 'q' : i % 100 == 51 ? 'z' : "abcdefgh"[i % 8];
  auto win = WithText(w, text);
  platform::TypingBox& box = Box(*win);
  QTextCursor end(box.document());
  end.movePosition(QTextCursor::End);
  QTextCharFormat vostel;
  platform::SetFamily(vostel, kVostel);
  end.insertText(QString(500, QLatin1Char('v')), vostel);
  Select(box, 3250, 0);
  box.SetSelText(Codes("w"));
  FindDialog& f = Ready(*win, "qz", "zq");
  f.FindNext();
  w.messages.answers.push_back(MsgAnswer::No);
  f.ReplaceAll();
  ASSERT_EQ(f.ReplaceCount, 30);
  for (int at = 50; at < 3000; at += 100) {
    for (int pos : {at, at + 1}) {
      QTextCursor c(box.document());
      c.setPosition(pos + 1);
      EXPECT_EQ(platform::FamilyOf(c.charFormat()), kVostel) << "the glyph at " << pos;
    }
  }
}

TEST(ReplaceAll, ReplacementHoldingTheFindTextEnds) {
  struct Case {
    const char* text;
    const char* what;
    const char* with;
    const char* result;
    int count;
  };
  const Case cases[] = {
      {"a ba aa", "a", "aa", "aa baa aaaa", 4},
      {"xaax", "a", "ba", "xbabax", 2},          // a match right behind the last one
      {"a\r\na", "a", "a\r\na", "a\r\na\r\na\r\na", 2},
      {"ab\r\ncd", "b\r\nc", "", "ad", 1},
  };
  for (const Case& c : cases) {
    World w;
    auto win = WithText(w, c.text);
    FindDialog& f = Ready(*win, c.what, c.with);
    if (!*c.with) f.cmdReplaceAll->setEnabled(true);
    f.FindNext();
    w.messages.answers.push_back(MsgAnswer::No);
    f.ReplaceAll();
    EXPECT_EQ(Text(Box(*win).TextCodes()), c.result) << c.text;
    EXPECT_EQ(f.ReplaceCount, c.count) << c.text;
  }
}

TEST(ReplaceAll, CurrentMatchThatIsGoneReplacesNothingThere) {
  World w;
  auto win = WithText(w, "zz ab ab");
  FindDialog& f = Ready(*win, "ab", "Q");
  f.FindNext();
  ASSERT_EQ(f.FindPos, 4);
  Box(*win).SetSelStart(0);
  Box(*win).SetSelText(Codes("yy"));  // the text moved on under the match
  w.messages.answers.push_back(MsgAnswer::No);
  f.ReplaceAll();
  EXPECT_EQ(Text(Box(*win).TextCodes()), "yyzz Q Q");
}

// Replace All leaves no match current, also where it found none to replace
// because the match was typed over or deleted: answered No, the buttons are
// off and no edit of a box turns them on, so Replace writes nothing over a
// selection no search found; answered Yes, the search begins at the top.
// Each row's first Replace All, from the second "ab" on in "ab kd ab ak ab"
// and from the third in "ab ab kd ab ak ab", is answered Yes, so that the
// second asks. In the first text only the first "ab" is left then, and it
// is the one edited; in the second the user goes on to the second "ab" and
// edits that, and the first is left for a search from the top.
TEST(ReplaceAll, AMatchGoneBeforeItLeavesNoneCurrent) {
  struct Row {
    const char* name;
    std::string text;
    int finds;       // Find Next clicks before the first Replace All
    bool goOn;       // a Find Next after the first Replace All
    bool typedOver;  // the match typed over with "e", else deleted
    std::string left;  // the document before the second Replace All, and after
    MsgAnswer answer;
    Selection found;  // answered Yes: the selection, or kEndReached
  };
  const std::string one = "ab kd ab ak ab", two = "ab ab kd ab ak ab";
  const Row rows[] = {
      // Left "e kd x ak x" with Replace off, whatever is typed and selected.
      {"typedOverNo", one, 2, false, true, "e kd x ak x", MsgAnswer::No, {}},
      {"deletedNo", one, 2, false, false, " kd x ak x", MsgAnswer::No, {}},
      {"typedOverAnotherLeftNo", two, 3, true, true, "ab e kd x ak x", MsgAnswer::No, {}},
      {"deletedAnotherLeftNo", two, 3, true, false, "ab  kd x ak x", MsgAnswer::No, {}},
      {"typedOverYes", one, 2, false, true, "e kd x ak x", MsgAnswer::Yes, kEndReached},
      {"deletedYes", one, 2, false, false, " kd x ak x", MsgAnswer::Yes, kEndReached},
      {"typedOverAnotherLeftYes", two, 3, true, true, "ab e kd x ak x", MsgAnswer::Yes, {0, 2}},
      {"deletedAnotherLeftYes", two, 3, true, false, "ab  kd x ak x", MsgAnswer::Yes, {0, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    World w;
    auto win = WithText(w, row.text);
    platform::TypingBox& doc = Box(*win);
    AllInVostel(doc);
    FindDialog& f = Ready(*win, "ab", "x");
    for (int i = 0; i < row.finds; ++i) f.cmdFindAgain->click();
    w.messages.answers.push_back(MsgAnswer::Yes);
    f.cmdReplaceAll->click();
    ASSERT_EQ(Sel(doc), (Selection{0, 2})) << "the first match from the top";
    if (row.goOn) {
      f.cmdFindAgain->click();
      ASSERT_EQ(Sel(doc), (Selection{3, 2}));
    }
    const int at = doc.SelStart();
    doc.setFocus();
    if (row.typedOver) {
      Type(&doc, "e");
    } else {
      Press(&doc, Qt::Key_Delete, Qt::NoModifier);
    }
    ASSERT_EQ(doc.SelStart(), at + (row.typedOver ? 1 : 0));
    ASSERT_EQ(Text(doc.TextCodes()), row.left);
    ASSERT_TRUE(f.cmdReplaceAll->isEnabled());
    w.messages.shown.clear();
    w.messages.answers.push_back(row.answer);
    f.cmdReplaceAll->click();
    ASSERT_FALSE(w.messages.shown.empty());
    EXPECT_EQ(w.messages.shown[0].text,
              "End of document reached.\rTotal 0 replacements have been made. \rDo you want to "
              "search from the beginning?");
    EXPECT_EQ(Text(doc.TextCodes()), row.left) << "nothing to replace";
    if (row.answer == MsgAnswer::Yes) {
      if (row.found == kEndReached) {
        EXPECT_EQ(LastMessage(w), kEnd);
        EXPECT_FALSE(f.cmdReplace->isEnabled());
      } else {
        EXPECT_EQ(w.messages.shown.size(), 1u) << "the question alone";
        EXPECT_EQ(Sel(doc), row.found);
        EXPECT_TRUE(f.cmdReplace->isEnabled());
      }
      continue;
    }
    const std::string& left = row.left;
    const auto offAndUnchanged = [&](const char* after) {
      SCOPED_TRACE(after);
      EXPECT_FALSE(f.cmdReplace->isEnabled());
      EXPECT_FALSE(f.cmdReplaceAll->isEnabled());
      f.cmdReplace->click();
      f.cmdReplaceAll->click();
      EXPECT_EQ(Text(doc.TextCodes()), left);
    };
    offAndUnchanged("the No answer");
    Into(f, 1);
    Type(f.replaceBox, "y");
    ASSERT_EQ(Text(f.replaceBox->TextCodes()), "xy");
    // "d ", a stretch no search found.
    Select(doc, static_cast<int>(left.find('d')), 2);
    offAndUnchanged("a key in the replace box");
    // The find text made what is selected.
    Into(f, 0);
    Press(f.findBox, Qt::Key_A, Qt::ControlModifier);
    Type(f.findBox, "d ");
    ASSERT_EQ(Text(f.findBox->TextCodes()), "d ");
    offAndUnchanged("an edit of the find text");
  }
}

// Where Replace All finds nothing to replace and asks nothing, no match is
// current and the buttons are off; here the emptied replacement had turned
// them off before, and a key in the replace box does not turn them on again
// for a match that is gone. Replace All's own button is off: the command is
// run as it stands.
TEST(ReplaceAll, AMatchGoneWithoutTheQuestionTurnsNothingOn) {
  World w;
  auto win = WithText(w, "ab kd ab ak ab");
  platform::TypingBox& doc = Box(*win);
  AllInVostel(doc);
  FindDialog& f = Ready(*win, "ab", "x");
  for (int i = 0; i < 3; ++i) f.cmdFindAgain->click();
  ASSERT_EQ(Sel(doc), (Selection{12, 2}));
  Into(f, 1);
  Press(f.replaceBox, Qt::Key_A, Qt::ControlModifier);
  Press(f.replaceBox, Qt::Key_Delete, Qt::NoModifier);
  ASSERT_FALSE(f.cmdReplace->isEnabled());
  doc.setFocus();
  Type(&doc, "e");
  ASSERT_EQ(Text(doc.TextCodes()), "ab kd ab ak e");
  f.ReplaceAll();
  EXPECT_TRUE(w.messages.shown.empty());
  EXPECT_FALSE(f.cmdReplace->isEnabled());
  Into(f, 1);
  Type(f.replaceBox, "y");
  Select(doc, 4, 2);  // "d "
  f.cmdReplace->click();
  EXPECT_EQ(Text(doc.TextCodes()), "ab kd ab ak e");
  EXPECT_FALSE(f.cmdReplace->isEnabled());
}

TEST(FindDialog, WithoutADocumentTheCommandsDoNothing) {
  World w;
  auto win = WithText(w, "ab");
  FindDialog& f = Ready(*win, "ab", "Q");
  f.FindNext();
  w.messages.answers.push_back(MsgAnswer::No);
  ASSERT_TRUE(win->CloseDocument());
  w.messages.shown.clear();
  f.FindNext();
  f.ReplaceCurrent();
  f.ReplaceAll();
  EXPECT_TRUE(w.messages.shown.empty());
  EXPECT_FALSE(win->Button("FindReplace")->isEnabled());
  EXPECT_FALSE(win->MenuEntry("mnuEdit")->isEnabled());
}

// --- taking a replacement back ---

// Every glyph's font, in runs "Vostel*3".
QString Fonts(platform::TypingBox& box) {
  return FormatRuns(box, [](const QTextCharFormat& format) { return platform::FamilyOf(format); });
}

struct DocState {
  std::string text;
  QString fonts;
  Selection selection;
  bool operator==(const DocState&) const = default;
};
void PrintTo(const DocState& s, std::ostream* os) {
  *os << '"' << (s.text.size() > 60 ? s.text.substr(0, 60) + "..." : s.text) << "\" "
      << s.fonts.left(200).toStdString() << " sel ";
  PrintTo(s.selection, os);
}
DocState StateOf(platform::TypingBox& box) {
  return {Text(box.TextCodes()), Fonts(box), Sel(box)};
}

struct ReplaceClick {
  const char* name;
  std::string text;  // the document's, all in one font
  bool all;          // Replace All, else Replace
  bool longParagraph;
};
struct MatchFont {
  const char* name;
  const char* font;  // the matches'; the English replacement is written in Vostel
};
void PrintTo(const ReplaceClick& c, std::ostream* os) { *os << c.name; }
void PrintTo(const MatchFont& c, std::ostream* os) { *os << c.name; }

std::string Repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

const ReplaceClick kClicks[] = {
    {"replace", "ab ab", false, false},
    {"replaceAll1", "x ab x", true, false},
    {"replaceAll3", "ab x\r\nab ab", true, false},
    {"replaceAll50", Repeat("ab c ", 50), true, false},
    // One paragraph of some 6,000 glyphs, matches near its start, in its
    // middle and at its end.
    {"replaceAllLongParagraph",
     "ab " + Repeat("lorem ipsum ", 250) + "ab " + Repeat("dolor sit ", 300) + "ab", true, true},
};
const MatchFont kMatchFonts[] = {
    {"sameFont", "Vostel"},
    {"otherFont", "Times New Roman"},
    {"otherScript", "Orlim"},
};

class ReplaceUndo : public ::testing::TestWithParam<std::tuple<ReplaceClick, MatchFont>> {};

// A Replace or a Replace All is one step of the undo history: one Ctrl+Z
// gives back the text, its fonts and the selection of the moment before the
// click, one Ctrl+Y those of the moment after; each marks the document
// changed.
TEST_P(ReplaceUndo, OneClickIsOneStep) {
  const auto& [click, match] = GetParam();
  World w;
  auto win = WithText(w, click.text);
  platform::TypingBox& box = Box(*win);
  Select(box, 0, box.Len());
  box.SetSelFontName(match.font);
  box.SetSelStart(0);
  // In a long paragraph the layout keeps handles on Qt's store of its text:
  // none may be left stale.
  const platform::BoxLayout* layout = platform::BoxLayoutOf(box.document());
  const auto checkLayout = [&](const char* when) {
    if (!click.longParagraph) return;
    QCoreApplication::processEvents();
    EXPECT_EQ(layout->CheckKeptRuns().toStdString(), "") << when;
  };
  if (click.longParagraph) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    ASSERT_TRUE(layout->HasLong());
  }
  FindDialog& f = Ready(*win, "ab", "xyz");
  f.FindNext();
  const DocState before = StateOf(box);
  ASSERT_EQ(before.selection.length, 2) << "the first match selected";
  win->Doc().DocChanged = false;
  w.messages.answers.push_back(MsgAnswer::No);
  (click.all ? f.cmdReplaceAll : f.cmdReplace)->click();
  const DocState after = StateOf(box);
  ASSERT_NE(after.text, before.text);
  EXPECT_TRUE(win->Doc().DocChanged);
  checkLayout("after the Replace All");

  win->Doc().DocChanged = false;
  QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(StateOf(box), before);
  EXPECT_TRUE(win->Doc().DocChanged) << "after the undo";
  checkLayout("after the undo");

  win->Doc().DocChanged = false;
  QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(StateOf(box), after);
  EXPECT_FALSE(box.document()->isRedoAvailable()) << "one step redone";
  EXPECT_TRUE(win->Doc().DocChanged) << "after the redo";
  checkLayout("after the redo");
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceUndo,
                         ::testing::Combine(::testing::ValuesIn(kClicks),
                                            ::testing::ValuesIn(kMatchFonts)),
                         CrossedName());

// What each button does when it is clicked next.
struct Next {
  std::string replaced;  // Replace: the document; empty: Replace disabled
  Selection replacedNext;
  std::string all;  // Replace All (answered No): the document; empty: disabled
  int total;
  Selection found;  // Find Next: the selection, kNone or kEndReached
};

// Clicks `then` ("Replace", "Replace All" or "Find Next") in the dialog over
// `doc`. A disabled button does nothing.
void ClickNext(World& w, FindDialog& f, platform::TypingBox& doc, const std::string& then,
               const Next& next) {
  const std::string before = Text(doc.TextCodes());
  w.messages.shown.clear();
  if (then == "Replace") {
    EXPECT_EQ(f.cmdReplace->isEnabled(), !next.replaced.empty());
    f.cmdReplace->click();
    EXPECT_EQ(Text(doc.TextCodes()), next.replaced.empty() ? before : next.replaced);
    if (!next.replaced.empty()) {
      EXPECT_EQ(Sel(doc), next.replacedNext);
    }
  } else if (then == "Replace All") {
    EXPECT_EQ(f.cmdReplaceAll->isEnabled(), !next.all.empty());
    w.messages.answers.push_back(MsgAnswer::No);
    f.cmdReplaceAll->click();
    EXPECT_EQ(Text(doc.TextCodes()), next.all.empty() ? before : next.all);
    if (!next.all.empty()) {
      EXPECT_EQ(f.ReplaceCount, next.total);
    }
  } else {
    f.cmdFindAgain->click();
    if (next.found == kNone) {
      EXPECT_EQ(LastMessage(w), kNotFound);
    } else if (next.found == kEndReached) {
      EXPECT_EQ(LastMessage(w), kEnd);
    } else {
      EXPECT_TRUE(w.messages.shown.empty());
      EXPECT_EQ(Sel(doc), next.found);
    }
  }
}

// After an undo or a redo in the document, Replace, Replace All and Find
// Next go on from the selection it gave back, where that is a match; with
// none, the buttons are off and Find Next starts at the top. On "ab ab ab"
// with the first "ab" found, each row is followed by each of the three.
TEST(ReplaceUndo, TheNextSearchGoesOnFromTheMatchShown) {
  struct Row {
    const char* name;
    const char* click;  // "Replace", "Replace All" or none
    std::vector<const char*> steps;
    std::string text;  // after the steps
    Selection selection;
    Next next;  // then
  };
  const Row rows[] = {
      {"replaceUndo", "Replace", {"Ctrl+Z"}, "ab ab ab", {0, 2},
       {"xyz ab ab", {4, 2}, "xyz xyz xyz", 3, {3, 2}}},
      {"replaceUndoFromTheMenu", "Replace", {"menu Undo"}, "ab ab ab", {0, 2},
       {"xyz ab ab", {4, 2}, "xyz xyz xyz", 3, {3, 2}}},
      {"replaceUndoRedo", "Replace", {"Ctrl+Z", "Ctrl+Y"}, "xyz ab ab", {4, 2},
       {"xyz xyz ab", {8, 2}, "xyz xyz xyz", 2, {7, 2}}},
      {"replaceUndoRedoFromTheMenu", "Replace", {"menu Undo", "menu Redo"}, "xyz ab ab", {4, 2},
       {"xyz xyz ab", {8, 2}, "xyz xyz xyz", 2, {7, 2}}},
      {"replaceAllUndo", "Replace All", {"Ctrl+Z"}, "ab ab ab", {0, 2},
       {"xyz ab ab", {4, 2}, "xyz xyz xyz", 3, {3, 2}}},
      {"replaceAllUndoRedo", "Replace All", {"Ctrl+Z", "Ctrl+Y"}, "xyz xyz xyz", {11, 0},
       {"", {}, "", 0, kNone}},
      {"typedUndo", nullptr, {"c at the end", "Ctrl+Z"}, "ab ab ab", {8, 0},
       {"", {}, "", 0, {0, 2}}},
  };
  for (const Row& row : rows) {
    for (const char* then : {"Replace", "Replace All", "Find Next"}) {
      SCOPED_TRACE(std::string(row.name) + ", then " + then);
      World w;
      auto win = WithText(w, "ab ab ab");
      platform::TypingBox& box = Box(*win);
      FindDialog& f = Ready(*win, "ab", "xyz", kListBangla);
      f.cmdFindAgain->click();
      ASSERT_EQ(Sel(box), (Selection{0, 2}));
      w.messages.answers.push_back(MsgAnswer::No);
      if (row.click) (std::string(row.click) == "Replace" ? f.cmdReplace : f.cmdReplaceAll)->click();
      for (const std::string step : row.steps) {
        if (step == "Ctrl+Z") QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        if (step == "Ctrl+Y") QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
        if (step.starts_with("menu")) {
          const std::unique_ptr<QMenu> menu(box.ContextMenu({2, 2}));
          QAction* a = menu->findChild<QAction*>(step == "menu Undo" ? "edit-undo" : "edit-redo");
          ASSERT_NE(a, nullptr);
          a->trigger();
        }
        if (step == "c at the end") {
          box.SetSelStart(box.Len());
          Type(&box, "c");
          ASSERT_EQ(box.Len(), 9);
        }
      }
      ASSERT_EQ(Text(box.TextCodes()), row.text);
      ASSERT_EQ(Sel(box), row.selection);
      ClickNext(w, f, box, then, row.next);
    }
  }
}

// A change of the find text ends the current match unless the document's
// selection still is the new text (compared as "Case sensitive" asks): Replace
// and Replace All go off and Find Next starts at the top. No edit makes a
// match current again, not even one that gives back the old text. A change
// of the replacement leaves the match. On "ab kd ab ak ab" with the second
// "ab" found, each row is followed by each of the three buttons.
TEST(ReplaceUndo, AnEditOfTheFindTextEndsTheMatch) {
  struct Row {
    const char* name;
    std::vector<const char*> steps;  // "find: keys", "replace: keys", or a command
    bool stands;                     // the match
    Next next;                       // then
    Selection selected{6, 2};        // in the document, after the steps
  };
  const Row rows[] = {
      {"typed", {"find: k"}, false, {"", {}, "", 0, kNone}},
      {"selectAllThenTyped", {"find: Ctrl+A", "find: kd"}, false, {"", {}, "", 0, {3, 2}}},
      {"languageSwitchedThenTyped", {"find language Bangla", "find: k"}, false,
       {"", {}, "", 0, {3, 1}}},
      // The text is "ab" again, but the match ended with the "k".
      {"typedThenDeleted", {"find: k", "find: Backspace"}, false, {"", {}, "", 0, {0, 2}}},
      {"typedThenUndone", {"find: k", "find: Ctrl+Z"}, false, {"", {}, "", 0, {0, 2}}},
      {"pastedInTheOtherCase", {"Case sensitive off", "find: Ctrl+A", "find: paste AB"}, true,
       {"ab kd xyz ak ab", {13, 2}, "ab kd xyz ak xyz", 2, {12, 2}}},
      // The user selected the last "ab" meanwhile: the match is that one.
      {"pastedInTheOtherCaseOverAnotherAb",
       {"Case sensitive off", "select the last ab", "find: Ctrl+A", "find: paste AB"}, true,
       {"ab kd ab ak xyz", {15, 0}, "ab kd ab ak xyz", 1, kEndReached}, {12, 2}},
      {"pastedInTheOtherCaseCaseSensitive", {"find: Ctrl+A", "find: paste AB"}, false,
       {"", {}, "", 0, kNone}},
      {"replacementTyped", {"replace: q"}, true,
       {"ab kd xyzq ak ab", {14, 2}, "ab kd xyzq ak xyzq", 2, {12, 2}}},
      {"replacementEmptied", {"replace: Ctrl+A", "replace: Delete"}, true,
       {"", {}, "", 0, {12, 2}}},
  };
  const std::string document = "ab kd ab ak ab";
  for (const Row& row : rows) {
    for (const std::string then : {"Replace", "Replace All", "Find Next"}) {
      SCOPED_TRACE(std::string(row.name) + ", then " + then);
      World w;
      auto win = WithText(w, document);
      platform::TypingBox& doc = Box(*win);
      FindDialog& f = Ready(*win, "ab", "xyz");
      f.cmdFindAgain->click();
      f.cmdFindAgain->click();
      ASSERT_EQ(Sel(doc), (Selection{6, 2}));
      for (const std::string step : row.steps) {
        if (step == "Case sensitive off") f.caseSensitiveCheck->setChecked(false);
        if (step == "find language Bangla") Choose(f.findLanguageList, kListBangla);
        if (step == "select the last ab") Select(doc, 12, 2);
        const auto colon = step.find(": ");
        if (colon == std::string::npos) continue;
        const int index = step.starts_with("find") ? 0 : 1;
        platform::TypingBox& box = *f.Boxes()[index];
        Into(f, index);
        const std::string keys = step.substr(colon + 2);
        if (keys == "Ctrl+A") Press(&box, Qt::Key_A, Qt::ControlModifier);
        else if (keys == "Ctrl+Z") Press(&box, Qt::Key_Z, Qt::ControlModifier);
        else if (keys == "Backspace") Press(&box, Qt::Key_Backspace, Qt::NoModifier);
        else if (keys == "Delete") Press(&box, Qt::Key_Delete, Qt::NoModifier);
        else if (keys.starts_with("paste ")) {
          QApplication::clipboard()->setText(QString::fromStdString(keys.substr(6)));
          Press(&box, Qt::Key_V, Qt::ControlModifier);
        } else {
          Type(&box, QString::fromStdString(keys));
        }
      }
      ASSERT_EQ(Text(doc.TextCodes()), document);
      ASSERT_EQ(Sel(doc), row.selected);
      EXPECT_EQ(f.FindPos, row.stands ? row.selected.start + 1 : 0);
      EXPECT_EQ(f.FoundAny, row.stands);
      ClickNext(w, f, doc, then, row.next);
    }
  }
}

// An edit of the replacement judges the match as an edit of the find text
// does: where the user typed over the match, deleted it, clicked elsewhere or
// selected another word since it was found, no match is current, so the
// buttons stay off whatever the replacement becomes, and Find Next starts at
// the top. Each way into the edit first leaves the buttons off over the
// match ("ab" in "ab kd", the document all in Vostel); the user then acts in
// the document, then edits the replacement. With no act, the match stands
// and the replacement is written over it.
TEST(ReplaceUndo, AnEditOfTheReplacementEndsAMatchNoLongerSelected) {
  struct Edit {
    const char* name;
    bool replaceLanguage;            // chosen before the search, else none yet
    std::vector<const char*> first;  // with the match current
    std::vector<const char*> then;   // after the act in the document
    std::string replacement;         // the replace box's text at the end
  };
  const std::vector<const char*> emptied = {"replace: Ctrl+A", "replace: Delete"};
  const Edit edits[] = {
      {"emptiedThenKey", true, emptied, {"replace: k"}, "k"},
      {"emptiedThenUndone", true, emptied, {"replace: Ctrl+Z"}, "xy"},
      {"emptiedThenEnter", true, emptied, {"replace: Enter"}, "\r\n"},
      {"emptiedThenLanguageAndKey", true, emptied, {"replace language English", "replace: k"},
       "k"},
      {"selectChosenThenLanguageAndKey", true, {"replace language -Select-"},
       {"replace language English", "replace: k"}, "k"},
      {"noLanguageAtTheOpening", false, {}, {"replace language English", "replace: k"}, "k"},
  };
  struct Act {
    std::string name;
    std::string left;  // the document after it
    Selection found;   // by Find Next after the edit and a click on Replace
  };
  const Act acts[] = {
      {"none", "ab kd", kEndReached},
      {"keyOverTheMatch", "e kd", kNone},
      {"backspaceOverTheMatch", " kd", kNone},
      {"clickAtTheEnd", "ab kd", {0, 2}},
      {"kdSelected", "ab kd", {0, 2}},
  };
  for (const Edit& edit : edits) {
    for (const Act& act : acts) {
      SCOPED_TRACE(std::string(edit.name) + ", " + act.name);
      World w;
      auto win = WithText(w, "ab kd");
      platform::TypingBox& doc = Box(*win);
      AllInVostel(doc);
      FindDialog& f = edit.replaceLanguage ? Ready(*win, "ab", "xy") : Open(*win);
      if (!edit.replaceLanguage) {
        f.SetListChoice(f.findLanguageList, kListEnglish);
        SetBox(*f.findBox, "ab");
      }
      const auto steps = [&](const std::vector<const char*>& list) {
        for (const std::string step : list) {
          if (step.starts_with("replace language ")) {
            Choose(f.replaceLanguageList, step.ends_with("English") ? kListEnglish : kListSelect);
            continue;
          }
          platform::TypingBox& box = *f.replaceBox;
          Into(f, 1);
          const std::string keys = step.substr(step.find(": ") + 2);
          const engine::GlyphString before = box.TextCodes();
          if (keys == "Ctrl+A") {
            Press(&box, Qt::Key_A, Qt::ControlModifier);
            continue;
          }
          if (keys == "Ctrl+Z") Press(&box, Qt::Key_Z, Qt::ControlModifier);
          else if (keys == "Delete") Press(&box, Qt::Key_Delete, Qt::NoModifier);
          else if (keys == "Enter") QTest::keyClick(&box, Qt::Key_Return);
          else Type(&box, QString::fromStdString(keys));
          ASSERT_NE(box.TextCodes(), before) << step;
        }
      };
      f.cmdFindAgain->click();
      ASSERT_EQ(Sel(doc), (Selection{0, 2}));
      ASSERT_NO_FATAL_FAILURE(steps(edit.first));
      ASSERT_EQ(Sel(doc), (Selection{0, 2}));
      ASSERT_FALSE(f.cmdReplace->isEnabled());
      if (act.name == "keyOverTheMatch") {
        doc.setFocus();
        Type(&doc, "e");
      } else if (act.name == "backspaceOverTheMatch") {
        doc.setFocus();
        Press(&doc, Qt::Key_Backspace, Qt::NoModifier);
      } else if (act.name == "clickAtTheEnd") {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
        QTextCursor end(doc.document());
        end.movePosition(QTextCursor::End);
        QTest::mouseClick(doc.viewport(), Qt::LeftButton, {},
                          doc.cursorRect(end).center() + QPoint(20, 0));
        ASSERT_EQ(Sel(doc), (Selection{5, 0}));
      } else if (act.name == "kdSelected") {
        Select(doc, 3, 2);
      }
      ASSERT_EQ(Text(doc.TextCodes()), act.left);
      ASSERT_NO_FATAL_FAILURE(steps(edit.then));
      ASSERT_EQ(Text(f.replaceBox->TextCodes()), edit.replacement);
      const bool stands = act.name == "none";
      EXPECT_EQ(f.cmdReplace->isEnabled(), stands);
      EXPECT_EQ(f.cmdReplaceAll->isEnabled(), stands);
      const Selection caret{static_cast<int>(edit.replacement.size()), 0};
      ClickNext(w, f, doc, "Replace",
                stands ? Next{edit.replacement + " kd", caret, "", 0, {}} : Next{});
      ClickNext(w, f, doc, "Find Next", Next{"", {}, "", 0, act.found});
    }
  }
}

}  // namespace
}  // namespace app::test
