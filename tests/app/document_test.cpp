/*
 * Tests the main window's document lifecycle: new, open, close, save and save-as, titles and
 * captions, unsaved-change prompts, the folder the file dialogs start in, and whether a reopened
 * document lays out as it did before saving. Each test builds a World, gets a MainWindow from
 * LoadedWindow (optionally with a command-line path), and queues answers in w.dialogs and
 * w.messages. It then drives the window's commands and inspects what was recorded: messages shown,
 * dialog setups, the Doc() flags and path, captions, and file bytes. Answers must be queued before
 * the command that consumes them. The layout helpers type keys, write sized glyph runs, and record
 * every laid-out line of the box for comparison.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/document_window.h"
#include "app/lists.h"
#include "fakes.h"
#include "platform/box/box_layout.h"
#include "platform/rtf/document_io.h"
#include "platform/text_format.h"
#include "tests/child_process.h"

namespace app::test {
namespace {

const QString kUnsaved =
    "The document has been changed since last saved.\rDo you want to save changes you made to ";
// Shown only when the command-line path cannot be opened; failures from File Open use a different
// message that names the path.
const QString kCmdLineError =
    "Unkown error while opening file.  Please close the current document window \rand open the "
    "desired document by using the File Open command.";

// For QFile, WriteOnly truncates any existing file. A failed ASSERT here returns only from this
// helper, so the calling test carries on and fails at later checks.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A window started with a plain-text file of that name and text on the command line.
std::unique_ptr<MainWindow> StartedWith(World& w, const QString& name, const QByteArray& text) {
  // The file must exist before the window starts, because the window loads the command-line path
  // while it is being created.
  WriteFile(w.Doc(name), text);
  return LoadedWindow(w, w.Doc(name));
}

// Reads the title of the MDI subwindow that holds the document, not the frame's title. It
// dereferences CurrentDoc(), so it needs an open document.
QString Caption(MainWindow& win) { return win.CurrentDoc()->parentWidget()->windowTitle(); }

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  // If the open fails, the failure is recorded with the path and readAll gives an empty array, so
  // the caller's comparison fails instead of crashing.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

// A window whose short document was saved as a new file at path, quietly.
std::unique_ptr<MainWindow> SavedOnce(World& w, const QString& path) {
  // The save answer is queued first because saving an untitled document goes through the save
  // dialog. The returned window has DocPath set to path and DocChanged cleared.
  w.dialogs.saveAnswers = {path};
  auto win = LoadedWindow(w);
  Box(*win).insertPlainText("abc");
  win->SaveDocument();
  EXPECT_TRUE(w.messages.shown.empty());
  return win;
}

// The cases fit a rule of taking the part after the last '/', dropping its last four characters,
// and writing the first letter upper case with the rest lower. For example, "report.html" gives
// "Report." and "a.bc" gives an empty title. Paths without a '/' and "abc" give no title. Dots in
// folder names and a backslash in the name are not treated as separators.
TEST(TitleFromPath, Cases) {
  struct Case {
    const char* path;
    std::optional<QString> title;
  } cases[] = {
      {"/docs/MY LETTER.qxd", "My letter"},
      {"/docs/report.html", "Report."},
      {"/docs/a.bc", ""},
      {"/docs/abc", std::nullopt},
      {"notes.txt", std::nullopt},
      {"/docs/document 1.qxd", "Document 1"},
      {"/dir.with.dots/x\\y.txt", "X\\y"},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleFromPath(c.path), c.title) << c.path;
}

TEST(NewDocument, StartsUntitledInBanglaModeWithOrlim12Black) {
  World w;
  auto win = LoadedWindow(w);
  ASSERT_NE(win->CurrentDoc(), nullptr);
  // A new document is titled "Document 1" and has no path, and the MDI caption matches the title.
  EXPECT_EQ(win->Doc().DocTitle, "Document 1");
  EXPECT_EQ(Caption(*win), "Document 1");
  EXPECT_TRUE(win->Doc().DocPath.isEmpty());
  EXPECT_FALSE(win->Doc().DocChanged);
  EXPECT_TRUE(win->Button("Bangla")->isChecked());
  EXPECT_FALSE(win->Button("English")->isChecked());
  EXPECT_TRUE(win->Button("Left")->isChecked());
  EXPECT_EQ(win->FontList()->currentText(), "Orlim");
  EXPECT_EQ(win->SizeList()->currentText(), "12");
  EXPECT_EQ(win->ColorList()->currentText(), "Black");
  EXPECT_EQ(Box(*win).SelFontName(), "Orlim");
  EXPECT_EQ(Box(*win).SelFontSize(), 12.0);
  // The Color list's "Black" entry corresponds to a selection color of 0 here.
  EXPECT_EQ(Box(*win).SelColor(), 0);
  EXPECT_TRUE(win->BanglaPressed());
  // DocumentBox hands out the same typing box, seen through its engine::EditBox base.
  EXPECT_EQ(win->DocumentBox(), static_cast<engine::EditBox*>(&Box(*win)));
  EXPECT_TRUE(w.messages.shown.empty());
}

TEST(NewDocument, RefusedWhileADocumentIsOpen) {
  World w;
  auto win = LoadedWindow(w);
  DocumentWindow* first = win->CurrentDoc();
  Box(*win).insertPlainText("kept");
  // Only one document may be open at a time. File New shows this refusal and leaves the changed
  // document and its single subwindow as they were.
  win->MenuCommand("mnuFileNew");
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text, "Please save and close the current document\rthen open a new one.");
  EXPECT_EQ(w.messages.shown[0].title, "New window");
  EXPECT_EQ(w.messages.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(win->CurrentDoc(), first);
  EXPECT_EQ(win->Workspace()->subWindowList().size(), 1);
  EXPECT_TRUE(win->Doc().DocChanged);

  // File Open has its own wording and an Information icon, and is refused before the open dialog
  // is ever shown.
  win->MenuCommand("mnuFileOpen");
  ASSERT_EQ(w.messages.shown.size(), 2u);
  EXPECT_EQ(w.messages.shown[1].text, "Please save and close the current window\rthen open a new window.");
  EXPECT_EQ(w.messages.shown[1].icon, MsgIcon::Information);
  EXPECT_TRUE(w.dialogs.opens.empty());
}

TEST(SelectionSync, StoresTheCaretForTheEngine) {
  World w;
  auto win = LoadedWindow(w);
  Box(*win).insertPlainText("abcdef");
  Box(*win).SetSelStart(4);
  // Moving the selection start is copied into the engine's CaretPos. Select All puts the selection
  // start at 0, so CaretPos follows it back to 0 while SelLength is 6.
  EXPECT_EQ(win->Engine().win.CaretPos, 4);
  win->SelectAllText();
  EXPECT_EQ(Box(*win).SelLength(), 6);
  EXPECT_EQ(win->Engine().win.CaretPos, 0);
}

// With no document, nothing touches the closed window.
TEST(CloseDocument, CommandsWithoutADocumentDoNothing) {
  World w;
  auto win = LoadedWindow(w);
  // A fresh, unchanged document closes without a prompt and returns true.
  ASSERT_TRUE(win->CloseDocument());
  EXPECT_EQ(win->CurrentDoc(), nullptr);
  EXPECT_EQ(win->DocumentBox(), nullptr);
  win->SaveDocument();
  win->SaveDocumentAs();
  win->SelectAllText();
  // These calls must be harmless with no document; the list choices must not apply a format to
  // anything.
  win->SetListChoice(win->SizeList(), "14");
  win->SetListChoice(win->FontList(), "Arial");
  EXPECT_TRUE(w.dialogs.saves.empty());
  // Pending events are processed so that any part of the close finished through the event loop has
  // run before the subwindow list is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(win->Workspace()->subWindowList().isEmpty());
  // With no document, every command that acts on one is disabled.
  for (const char* name : {"mnuFileSave", "mnuFileSaveAs", "mnuFileClose", "mnuFilePrint",
                           "mnuFilePageSetup", "mnuEdit", "mnuViewRefresh", "mnuEditFont"})
    EXPECT_FALSE(win->MenuEntry(name)->isEnabled()) << name;
  // A new one can be made again.
  EXPECT_TRUE(win->NewDocument());
  EXPECT_EQ(win->Doc().DocTitle, "Document 1");
}

// edit runs on the loaded "hello" document. prompts says whether closing it must then ask about
// saving.
struct CloseCase {
  const char* name;
  std::function<void(MainWindow&, platform::TypingBox&)> edit;
  bool prompts;
};

class ClosePrompt : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ClosePrompt, AsksWhenTheTextOrAFormatWasChanged) {
  World w;
  auto win = StartedWith(w, "letter.txt", "hello");
  ASSERT_EQ(Box(*win).toPlainText(), "hello");
  GetParam().edit(*win, Box(*win));
  // No is queued so that, if a prompt appears, the document closes without saving. CloseDocument
  // therefore returns true whether or not it asks.
  w.messages.answers = {MsgAnswer::No};
  EXPECT_TRUE(win->CloseDocument());
  ASSERT_EQ(w.messages.shown.size(), GetParam().prompts ? 1u : 0u);
  if (GetParam().prompts) {
    // The title comes from letter.txt, so the prompt ends with "Letter?".
    EXPECT_EQ(w.messages.shown[0].text, kUnsaved + "Letter?");
    EXPECT_EQ(w.messages.shown[0].title, "Talvenor");
    EXPECT_EQ(w.messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(w.messages.shown[0].buttons, MsgButtons::YesNoCancel);
  }
}

// These cases pin down what counts as a change. Moving the caret, or choosing a color with nothing
// selected, does not. Any edit does, even when the text ends up as it was (typedAndDeleted) or
// keeps its length (sameLengthReplace).
INSTANTIATE_TEST_SUITE_P(
    Cases, ClosePrompt,
    ::testing::Values(
        CloseCase{"untouched", [](MainWindow&, platform::TypingBox&) {}, false},
        CloseCase{"caretMoved", [](MainWindow&, platform::TypingBox& b) { b.SetSelStart(3); }, false},
        CloseCase{"typed", [](MainWindow&, platform::TypingBox& b) { b.insertPlainText("x"); }, true},
        CloseCase{"typedAndDeleted",
                  [](MainWindow&, platform::TypingBox& b) {
                    b.insertPlainText("x");
                    b.textCursor().deletePreviousChar();
                  },
                  true},
        CloseCase{"sameLengthReplace",
                  [](MainWindow&, platform::TypingBox& b) {
                    b.SetSelStart(0);
                    b.SetSelLength(1);
                    b.insertPlainText("j");
                  },
                  true},
        CloseCase{"allDeleted",
                  [](MainWindow&, platform::TypingBox& b) {
                    b.selectAll();
                    b.textCursor().removeSelectedText();
                  },
                  true},
        CloseCase{"sizeChosen",
                  [](MainWindow& w, platform::TypingBox& b) {
                    b.SetSelStart(0);
                    b.SetSelLength(5);
                    // A size chosen while five characters are selected applies to them and marks
                    // the document changed.
                    w.SetListChoice(w.SizeList(), "30");
                  },
                  true},
        CloseCase{"colorChosenWithNothingSelected",
                  [](MainWindow& w, platform::TypingBox&) { w.SetListChoice(w.ColorList(), "Red"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClosePrompt, ChoosingTheValueTheSelectionHasIsNoChange) {
  World w;
  auto win = StartedWith(w, "letter.txt", "hello");
  Box(*win).selectAll();
  // The selection is given size 14 and color 0x0000FF through the box. The test relies on that
  // value being the one the list's "Red" entry applies.
  Box(*win).SetSelFontSize(14);
  Box(*win).SetSelColor(0x0000FF);
  // DocChanged is reset so that only the list choices that follow can set it again.
  win->Doc().DocChanged = false;
  win->SetListChoice(win->SizeList(), "14");
  win->SetListChoice(win->ColorList(), "Red");
  EXPECT_FALSE(win->Doc().DocChanged);
  // 16 differs from the selection's 14, so it is applied and counts as a change.
  win->SetListChoice(win->SizeList(), "16");
  EXPECT_TRUE(win->Doc().DocChanged);
  EXPECT_EQ(Box(*win).SelFontSize(), 16.0);
}

TEST(ClosePrompt, YesOnAnUntitledDocumentThenCancelKeepsTheWindow) {
  World w;
  auto win = LoadedWindow(w);
  Box(*win).insertPlainText("text");
  w.messages.answers = {MsgAnswer::Yes};
  // Yes to the prompt leads to the save dialog. A cancelled dialog makes the close fail, sets
  // SaveFailed and keeps the text.
  w.dialogs.saveAnswers = {std::nullopt};
  EXPECT_FALSE(win->CloseDocument());
  ASSERT_EQ(w.dialogs.saves.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text, kUnsaved + "Document 1?");
  ASSERT_NE(win->CurrentDoc(), nullptr);
  EXPECT_EQ(Box(*win).toPlainText(), "text");
  EXPECT_TRUE(win->Doc().SaveFailed);
  // Cancel in the prompt itself keeps it too.
  w.messages.answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(win->CloseDocument());
  EXPECT_NE(win->CurrentDoc(), nullptr);
}

TEST(OpenDocument, DialogSetUpAndCancelCreatesNothing) {
  World w;
  auto win = LoadedWindow(w);
  ASSERT_TRUE(win->CloseDocument());
  // The document is closed first because File Open is refused while one is open; the nullopt
  // answer cancels the dialog.
  w.dialogs.openAnswers = {std::nullopt};
  win->MenuCommand("mnuFileOpen");
  ASSERT_EQ(w.dialogs.opens.size(), 1u);
  const FileDialogSetup& s = w.dialogs.opens[0];
  EXPECT_EQ(s.title, "File Open");
  // The filter is a '|'-separated list of description and pattern pairs.
  EXPECT_EQ(s.filter, "Talvenor Bangla (QXD)|*.qxd|Rich Text Format (RTF)|*.rtf|All Files|*.*");
  EXPECT_EQ(s.defaultSuffix, "qxd");
  EXPECT_TRUE(s.initialName.isEmpty());
  EXPECT_EQ(win->CurrentDoc(), nullptr);
  EXPECT_TRUE(w.messages.shown.empty());
}

TEST(OpenDocument, PlainTextOpensWithItsTitle) {
  World w;
  // The title follows the TitleFromPath rule, so NOTES.txt becomes "Notes".
  const QString path = w.Doc("NOTES.txt");
  WriteFile(path, "abc\ndef");
  auto win = LoadedWindow(w);
  ASSERT_TRUE(win->CloseDocument());
  w.dialogs.openAnswers = {path};
  win->OpenDocument();
  ASSERT_NE(win->CurrentDoc(), nullptr);
  EXPECT_EQ(Box(*win).toPlainText(), "abc\ndef");
  EXPECT_EQ(win->Doc().DocPath, path);
  EXPECT_EQ(win->Doc().DocTitle, "Notes");
  EXPECT_EQ(Caption(*win), "Notes");
  EXPECT_FALSE(win->Doc().DocChanged) << "the load itself is no change";
  EXPECT_TRUE(w.messages.shown.empty());
}

// The open and save dialogs start in the folder a document was last opened
// from or saved to, kept across runs; before any, in the documents folder.
TEST(DocumentFolder, OpenAndSaveAsStartWhereTheLastDocumentWas) {
  World w;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  ASSERT_TRUE(QDir().mkpath(documents));
  // Two separate subfolders make it possible to tell which folder the dialog was started in.
  const QString first = w.docsDir.filePath("first"), second = w.docsDir.filePath("second");
  ASSERT_TRUE(QDir().mkpath(first));
  ASSERT_TRUE(QDir().mkpath(second));
  WriteFile(first + "/a.txt", "a");
  auto win = LoadedWindow(w);
  // These read the folder from the most recent dialog setup, so each may only be called after such
  // a dialog was shown.
  auto lastOpen = [&] { return w.dialogs.opens.back().folder; };
  auto lastSave = [&] { return w.dialogs.saves.back().folder; };

  w.dialogs.saveAnswers = {std::nullopt};
  // The cancelled Save As shows where dialogs start before any document has been opened or saved.
  win->SaveDocumentAs();
  EXPECT_EQ(lastSave(), documents);
  ASSERT_TRUE(win->CloseDocument());
  // Opening a missing file fails, and a failed open records no folder.
  w.dialogs.openAnswers = {first + "/missing.txt"};
  win->OpenDocument();  // fails: no folder is kept
  EXPECT_EQ(lastOpen(), documents);
  ASSERT_TRUE(win->CloseDocument());

  w.dialogs.openAnswers = {first + "/a.txt"};
  win->OpenDocument();
  ASSERT_NE(win->CurrentDoc(), nullptr);
  w.dialogs.saveAnswers = {second + "/b.qxd"};
  // This dialog starts in first, where a.txt was opened. The save into second then becomes the
  // kept folder.
  win->SaveDocumentAs();
  EXPECT_EQ(lastSave(), first);
  ASSERT_TRUE(QFile::exists(second + "/b.qxd"));
  ASSERT_TRUE(win->CloseDocument());

  // The next run starts where this one left off.
  win.reset();
  // The same World is reused, so the kept folder outlives the destroyed window and the new one
  // starts from it.
  auto next = LoadedWindow(w);
  ASSERT_TRUE(next->CloseDocument());
  w.dialogs.openAnswers = {std::nullopt};
  next->OpenDocument();
  EXPECT_EQ(lastOpen(), second);

  // A kept folder that is gone gives the documents folder again.
  ASSERT_TRUE(QDir(second).removeRecursively());
  next->OpenDocument();
  EXPECT_EQ(lastOpen(), documents);
}

// The desktop's open and save dialogs start in the folder they are given.
TEST(DocumentFolder, TheDesktopsDialogsStartInIt) {
  World w;
  const QString folder = w.docsDir.path();
  for (const bool save : {false, true}) {
    QString shown;
    // The timer is armed before the blocking Open/Save call and fires inside the modal dialog's
    // event loop. It reads the dialog's directory, then rejects it so the call returns nullopt. A
    // failed ASSERT here returns only from the lambda.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      shown = dialog->directory().absolutePath();
      dialog->reject();
    });
    QtFileDialogs dialogs;
    // The folder under test is passed as the setup's last field.
    FileDialogSetup setup{"Title", "All Files|*.*", "qxd", "", folder};
    EXPECT_EQ(save ? dialogs.Save(nullptr, setup) : dialogs.Open(nullptr, setup), std::nullopt);
    EXPECT_EQ(shown, QDir(folder).absolutePath());
  }
}

// The frame's title names the open document and no other: a file whose name
// gives an empty caption leaves the frame's own title alone.
TEST(OpenDocument, TheFramesTitleNamesOnlyTheOpenDocument) {
  const struct {
    const char* file;
    const char* caption;
  } cases[] = {{"a.bc", ""}, {"document 1.qxd", "Document 1"}, {"MY LETTER.txt", "My letter"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    World w;
    WriteFile(w.Doc(c.file), "text");
    // Both ways of opening are covered: a path given at start-up and File Open on an empty frame.
    for (bool atStart : {true, false}) {
      std::unique_ptr<MainWindow> win;
      if (atStart) {
        win = LoadedWindow(w, w.Doc(c.file));
      } else {
        win = LoadedWindow(w);
        ASSERT_TRUE(win->CloseDocument());
        EXPECT_EQ(win->windowTitle(), "Talvenor Zemvik Essal");
        w.dialogs.openAnswers = {w.Doc(c.file)};
        win->OpenDocument();
      }
      // Events are processed so that title updates arriving through the event loop are in place
      // before the titles are read.
      QCoreApplication::processEvents();
      ASSERT_NE(win->CurrentDoc(), nullptr);
      EXPECT_EQ(Caption(*win), c.caption);
      // *c.caption is false only for an empty C string, which selects the bare frame title.
      const QString expected = *c.caption ? QString("Talvenor Zemvik Essal - [%1]").arg(c.caption)
                                          : QString("Talvenor Zemvik Essal");
      EXPECT_EQ(win->windowTitle(), expected) << "at start: " << atStart;
      ASSERT_TRUE(win->CloseDocument());
      EXPECT_EQ(win->windowTitle(), "Talvenor Zemvik Essal");
    }
  }
}

TEST(OpenDocument, FailuresShowTheMessageAndLeaveAnEmptyUntitledWindow) {
  World w;
  const QString fifo = w.Doc("pipe.txt");
  // A FIFO, a missing name containing markup characters, and a directory all fail to open. The
  // FIFO lives in the outer World's folder for the whole loop.
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString missing = w.Doc("<b>missing</b>.txt");
  for (const QString& path : {missing, fifo, w.docsDir.path()}) {
    SCOPED_TRACE(path.toStdString());
    // Each path gets a fresh World, so every case begins with an empty message list.
    World ww;
    auto win = LoadedWindow(ww);
    ASSERT_TRUE(win->CloseDocument());
    ww.dialogs.openAnswers = {path};
    win->OpenDocument();
    ASSERT_EQ(ww.messages.shown.size(), 1u);
    // The path is appended verbatim, markup characters included, right after "file ".
    EXPECT_EQ(ww.messages.shown[0].text, "Unkown error while opening file " + path);
    EXPECT_EQ(ww.messages.shown[0].title, "Talvenor Zemvik");
    EXPECT_EQ(ww.messages.shown[0].icon, MsgIcon::None);
    // After a failed open, an empty untitled document is left open.
    ASSERT_NE(win->CurrentDoc(), nullptr);
    EXPECT_EQ(Caption(*win), "Document 1");
    EXPECT_TRUE(Box(*win).toPlainText().isEmpty());
    EXPECT_TRUE(win->Doc().DocPath.isEmpty());
  }
}

TEST(OpenCommandLineFile, OpensTheFileInsteadOfANewDocument) {
  World w;
  auto win = StartedWith(w, "story.txt", "once");
  EXPECT_EQ(Box(*win).toPlainText(), "once");
  EXPECT_EQ(Caption(*win), "Story");
  EXPECT_EQ(win->Doc().DocPath, w.Doc("story.txt"));
  EXPECT_FALSE(win->Doc().DocChanged);
}

TEST(OpenCommandLineFile, RelativeNameIsTakenFromTheCurrentFolder) {
  World w;
  WriteFile(w.Doc("rel.txt"), "r");
  const QString old = QDir::currentPath();
  // The command-line name is resolved against the current folder. The old folder is restored right
  // after the load, so the assertions and later tests run with it.
  QDir::setCurrent(w.docsDir.path());
  auto win = LoadedWindow(w, "rel.txt");
  QDir::setCurrent(old);
  EXPECT_EQ(Box(*win).toPlainText(), "r");
  EXPECT_EQ(Caption(*win), "Rel");
}

TEST(OpenCommandLineFile, QuotedPathFailsWithItsOwnMessage) {
  World w;
  const QString path = w.Doc("story.txt");
  WriteFile(path, "once");
  // The quotes become part of the name, so no such file exists and the command-line message is
  // shown instead of the per-path one.
  auto win = LoadedWindow(w, "\"" + path + "\"");
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text, kCmdLineError);
  EXPECT_EQ(w.messages.shown[0].title, "Talvenor Zemvik");
  ASSERT_NE(win->CurrentDoc(), nullptr);
  EXPECT_EQ(Caption(*win), "Document 1");
  EXPECT_TRUE(win->Doc().DocPath.isEmpty());
}

TEST(SaveDocumentAs, DialogSetUpAndCancel) {
  World w;
  auto win = LoadedWindow(w);
  w.dialogs.saveAnswers = {std::nullopt};
  // Save on an untitled document opens the Save As dialog. Cancelling it sets SaveFailed without
  // showing a message.
  win->MenuCommand("mnuFileSave");  // untitled: asks for a name
  ASSERT_EQ(w.dialogs.saves.size(), 1u);
  EXPECT_EQ(w.dialogs.saves[0].title, "Save as");
  EXPECT_EQ(w.dialogs.saves[0].filter,
            "Talvenor Bangla (QXD)|*.qxd|Rich Text Format (RTF)|*.rtf|All Files|*.*");
  EXPECT_EQ(w.dialogs.saves[0].defaultSuffix, "qxd");
  EXPECT_TRUE(win->Doc().SaveFailed);
  EXPECT_TRUE(w.messages.shown.empty());
}

TEST(SaveDocumentAs, FailureShowsTheNameAndTheNextSaveAsksAgain) {
  World w;
  auto win = LoadedWindow(w);
  Box(*win).insertPlainText("abc");
  // The folder does not exist, so the write fails with a message naming the path.
  const QString bad = w.Doc("no/such/folder/x.qxd");
  w.dialogs.saveAnswers = {bad};
  win->SaveDocumentAs();
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text, "Unkown error while saving file " + bad);
  EXPECT_EQ(w.messages.shown[0].title, "Talvenor Zemvik");
  EXPECT_TRUE(win->Doc().SaveFailed);
  EXPECT_TRUE(win->Doc().DocChanged);
  EXPECT_EQ(Caption(*win), "Document 1");
  w.dialogs.saveAnswers = {std::nullopt};
  // After the failure the document is still untitled, so Save shows the dialog again, making two
  // dialogs in all.
  win->SaveDocument();
  EXPECT_EQ(w.dialogs.saves.size(), 2u);
}

TEST(SaveDocument, TypedDocumentSavedAndReopenedUnchanged) {
  World w;
  auto win = LoadedWindow(w);
  platform::TypingBox& box = Box(*win);
  // The codes include a 13, 10 line break and values above the ASCII range. The first two get size
  // 20, which must survive the round trip through the saved file.
  const engine::GlyphCode glyphs[] = {107, 97, 200, 13, 10, 66, 255};
  box.SetSelText(glyphs);
  box.SetSelStart(0);
  box.SetSelLength(2);
  box.SetSelFontSize(20);
  const QString path = w.Doc("Mine.qxd");
  w.dialogs.saveAnswers = {path};
  win->SaveDocument();
  ASSERT_TRUE(w.messages.shown.empty());
  EXPECT_EQ(Caption(*win), "Mine");
  EXPECT_FALSE(win->Doc().DocChanged);
  // The box's glyph codes are captured after saving, for comparison once the file is opened again.
  const engine::GlyphString saved = box.TextCodes();
  ASSERT_TRUE(win->CloseDocument()) << "saved: no prompt";
  EXPECT_TRUE(w.messages.shown.empty());

  w.dialogs.openAnswers = {path};
  win->OpenDocument();
  ASSERT_NE(win->CurrentDoc(), nullptr);
  EXPECT_EQ(Box(*win).TextCodes(), saved);
  Box(*win).SetSelStart(0);
  Box(*win).SetSelLength(2);
  EXPECT_EQ(Box(*win).SelFontSize(), 20.0);
  EXPECT_EQ(Caption(*win), "Mine");

  // A plain-text name is saved as RTF all the same.
  const QString txt = w.Doc("plain.txt");
  WriteFile(txt, "xy");
  ASSERT_TRUE(win->CloseDocument());
  w.dialogs.openAnswers = {txt};
  win->OpenDocument();
  Box(*win).insertPlainText("z");
  // A document opened from a path saves straight back to it without a dialog, and writes RTF
  // whatever the suffix.
  win->SaveDocument();
  QFile f(txt);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("{\\rtf"));
}

// --- a reopened document lays out as it was saved ---

// Every line of the box: where it lies and how tall it is, and where its
// text starts across (which shows the alignment), line by line.
QStringList LineRects(platform::TypingBox& box) {
  // Events are processed so the layout reflects all edits made so far.
  QCoreApplication::processEvents();
  const platform::BoxLayout* layout = platform::BoxLayoutOf(box.document());
  EXPECT_NE(layout, nullptr);
  QStringList out;
  if (!layout) return out;
  for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
    // A block's length includes its separator, so end is the position of that separator. For
    // example, a block at 0 holding "abcde" has length 6 and end 5.
    const int end = b.position() + b.length() - 1;
    for (int pos = b.position();;) {
      const platform::BoxLayout::Line line = layout->LineAt(pos);
      const QRectF r = line.rect;
      out << QString("%1 %2 %3x%4 text at %5")
                 .arg(r.x())
                 .arg(r.y())
                 .arg(r.width())
                 .arg(r.height())
                 .arg(layout->CaretRect(line.start).x());
      // The walk stops once a line reaches the block's end, or when a line does not move forward,
      // which ends the loop even if LineAt makes no progress.
      if (line.end >= end || line.end <= pos) break;
      pos = line.end;
    }
  }
  return out;
}

// A key as the window system delivers it to the box.
void SendKey(QWidget* box, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
  // ShortcutOverride goes first, as the window system delivers it, so the box can claim the key
  // before shortcuts do. sendEvent delivers each event synchronously.
  for (QEvent::Type t : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(t, key, mods, text);
    QCoreApplication::sendEvent(box, &e);
  }
}

// Latin keys typed one by one; '\n' is Enter.
void TypeKeys(platform::TypingBox& box, const char* keys) {
  for (const char* k = keys; *k; ++k) {
    if (*k == '\n') {
      SendKey(&box, Qt::Key_Return, Qt::NoModifier);
      continue;
    }
    const QChar c = QLatin1Char(*k);
    // Qt key codes for letters are their upper-case values, so the key comes from toUpper. Shift
    // marks upper-case letters, and the event text carries the actual character.
    SendKey(&box, c.toUpper().unicode(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, c);
  }
}

void ChooseEntry(QComboBox* list, const QString& text) {
  const int i = list->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  list->setCurrentIndex(i);
  // setCurrentIndex does not emit activated, which Qt reserves for user choices, so it is emitted
  // here to reach the window's handler.
  emit list->activated(i);
}

// Writes `text` at the caret (Latin letters are their own glyph codes, '\n'
// a line break) and gives it the font size `points`.
void WriteSized(platform::TypingBox& box, const char* text, double points) {
  engine::GlyphString codes;
  for (const char* c = text; *c; ++c) {
    // Each '\n' becomes the two codes 13 and 10, so "a\nb" gives four codes.
    if (*c == '\n') codes.insert(codes.end(), {13, 10});
    else codes.push_back(static_cast<engine::GlyphCode>(*c));
  }
  // The start is taken before inserting, so the written run can be selected and sized. The caret
  // then moves past it so the next call appends. For example, "small " at 0 selects 0 to 6 and
  // leaves the caret at 6.
  const int start = box.SelStart();
  box.SetSelText(codes);
  Select(box, start, static_cast<int>(codes.size()));
  box.SetSelFontSize(points);
  box.SetSelStart(start + static_cast<int>(codes.size()));
}

struct LayoutCase {
  const char* name;
  std::function<void(MainWindow&)> make;
};

class ReopenedLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ReopenedLayout, EveryLineLiesWhereItLayBeforeTheSave) {
  World w;
  auto win = LoadedWindow(w);
  // A fixed window size gives the box a fixed width for the layout, and the focus lets the typed
  // keys reach the box.
  win->resize(1000, 700);
  win->activateWindow();
  Box(*win).setFocus();
  GetParam().make(*win);
  const QStringList before = LineRects(Box(*win));
  ASSERT_FALSE(before.isEmpty());

  const QString path = w.Doc("layout.qxd");
  ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(w, *win, path));
  // On a mismatch the saved file's bytes are printed alongside the two line lists.
  EXPECT_EQ(LineRects(Box(*win)).join('\n').toStdString(), before.join('\n').toStdString())
      << FileBytes(path).constData();
}

// The heading's own formats, through the box.
void Heading(platform::TypingBox& box, int length) {
  Select(box, 0, length);
  box.SetSelBold(true);
  box.SetSelFontSize(20);
  box.SetSelColor(0x800000);
  box.SetSelAlignment(Qt::AlignHCenter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReopenedLayout,
    ::testing::Values(
        // As a user makes it: an English line, Enter, Bangla lines in the
        // new document's 12 points, then the first line made a heading
        // through the frame's commands.
        LayoutCase{"headingMadeByTheFrame",
                   [](MainWindow& win) {
                     platform::TypingBox& box = Box(win);
                     // The language buttons switch the input mode, so the keys after "Bangla" are
                     // typed in Bangla mode.
                     win.Button("English")->trigger();
                     TypeKeys(box, "My Village Day\n");
                     win.Button("Bangla")->trigger();
                     TypeKeys(box, "amar gram\nnodir dhare\n");
                     // The 14 positions cover "My Village Day", the heading line.
                     Select(box, 0, 14);
                     win.ToggleBold();
                     ChooseEntry(win.SizeList(), "20");
                     ChooseEntry(win.ColorList(), "Dark Blue");
                     win.Button("Center")->trigger();
                   }},
        LayoutCase{"headingMadeByTheBox",
                   [](MainWindow& win) {
                     platform::TypingBox& box = Box(win);
                     // The heading is again the first 14 positions, now formatted directly through
                     // the box instead of through the frame's commands.
                     WriteSized(box, "My Village Day\nkmn Aaq\nbcd\n", 12);
                     Heading(box, 14);
                   }},
        LayoutCase{"aLineOfMixedSizes",
                   [](MainWindow& win) {
                     platform::TypingBox& box = Box(win);
                     WriteSized(box, "small ", 8);
                     WriteSized(box, "LARGE ", 36);
                     WriteSized(box, "middle\nnext", 14);
                   }},
        LayoutCase{"anEmptyParagraphInALargeSize",
                   [](MainWindow& win) {
                     platform::TypingBox& box = Box(win);
                     WriteSized(box, "above\n\nbelow", 12);
                     // The line break that ends "above" holds the format
                     // of the empty paragraph after it.
                     Select(box, 5, 2);
                     // Positions 5 and 6 are the 13 and 10 codes written for the first '\n', right
                     // after "above".
                     box.SetSelFontSize(48);
                   }},
        LayoutCase{"aBulletedList",
                   [](MainWindow& win) {
                     platform::TypingBox& box = Box(win);
                     WriteSized(box, "before\none\ntwo\nthree\nafter", 12);
                     Select(box, 8, 12);
                     box.SetSelBullet(true);
                   }},
        LayoutCase{"aHangingIndent", [](MainWindow& win) {
                     platform::TypingBox& box = Box(win);
                     std::string text;
                     // Forty repetitions of "words " give 240 characters, for the hanging indent
                     // to act on lines after the first.
                     for (int i = 0; i < 40; ++i) text += "words ";
                     WriteSized(box, (text + "\nafter").c_str(), 12);
                     Select(box, 0, 1);
                     box.SetSelIndent(1440);
                     box.SetSelHangingIndent(720);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A name as long as the folder takes, 255 bytes of Bangla letters and a
// suffix, is saved under as any other: as a new document, by Save over its
// file, by Save after it was opened again, and by Save As onto it.
TEST(SaveDocument, ANameAsLongAsTheFolderTakesIsSavedUnder) {
  World w;
  QString name;
  // The 20 code points from U+0995 each take three bytes in UTF-8. 83 of them give 249 bytes, and
  // "ab.qxd" adds 6, making the 255 the assertion checks.
  for (int i = 0; i < 83; ++i) name += QChar(0x0995 + i % 20);
  name += "ab.qxd";
  ASSERT_EQ(name.toUtf8().size(), 255);
  const QString path = w.Doc(name);
  auto win = SavedOnce(w, path);
  // Each step must leave no message and no failure. The file must match a fresh WriteRtf of the
  // box, and the folder must hold only that one file, hidden files included, so nothing is left
  // beside it.
  const auto savedAsShown = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_FALSE(win->Doc().SaveFailed);
    EXPECT_FALSE(win->Doc().DocChanged);
    EXPECT_EQ(win->Doc().DocPath, path);
    EXPECT_EQ(FileBytes(path), platform::WriteRtf(*Box(*win).document()));
    EXPECT_EQ(QDir(w.docsDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
  };
  savedAsShown("new document");
  Box(*win).insertPlainText("d");
  win->SaveDocument();
  savedAsShown("save");

  ASSERT_TRUE(win->CloseDocument());
  w.dialogs.openAnswers = {path};
  win->OpenDocument();
  ASSERT_NE(win->CurrentDoc(), nullptr);
  Box(*win).insertPlainText("e");
  win->SaveDocument();
  savedAsShown("save after opening");
  Box(*win).insertPlainText("f");
  w.dialogs.saveAnswers = {path};
  win->SaveDocumentAs();
  savedAsShown("save as");
}

// Nothing is saved that could not be opened again. At full size, the one
// test that meets the real limit on the save path.
TEST(SaveDocument, ADocumentTooLargeToOpenAgainIsRefusedAndKeepsItsFile) {
  World w;
  const QString path = w.Doc("Big.qxd");
  auto win = SavedOnce(w, path);
  const QByteArray old = FileBytes(path);
  // A few glyphs, each in a font of its own with a very long name: the font
  // table alone passes the limit.
  QTextCursor cursor(Box(*win).document());
  cursor.movePosition(QTextCursor::End);
  // Each name has kMaxDocumentFileBytes / 9 characters plus a digit, so the nine together already
  // pass the limit. For example, a limit of 900 gives nine 101-character names, 909 in all.
  const int fonts = 9;
  const QString name(platform::kMaxDocumentFileBytes / fonts, QLatin1Char('n'));
  for (int i = 0; i < fonts; ++i) {
    QTextCharFormat f;
    platform::SetFamily(f, name + QString::number(i));
    cursor.insertText(QStringLiteral("x"), f);
  }
  // Save goes to the existing path. It is refused with a message, and the earlier file stays byte
  // for byte as it was.
  win->SaveDocument();
  ASSERT_EQ(w.messages.shown.size(), 1u);
  EXPECT_EQ(w.messages.shown[0].text, "This document is too large to save.");
  EXPECT_EQ(w.messages.shown[0].title, "Talvenor Zemvik");
  EXPECT_TRUE(win->Doc().SaveFailed);
  EXPECT_TRUE(win->Doc().DocChanged);
  EXPECT_EQ(win->Doc().DocPath, path);
  EXPECT_EQ(FileBytes(path), old);
}

// A disk that fills up during Ctrl+S, whether the document's RTF fits in the
// first buffer of the writing or not: the save-failed message, the document
// still marked changed, and its file as it was.
TEST(SaveDocument, ADiskThatFillsUpShowsTheFailureAndKeepsTheFile) {
  World w;
  const QString path = w.Doc("Full.qxd");
  auto win = SavedOnce(w, path);
  const QByteArray old = FileBytes(path);
  for (const int glyphs : {1000, 16000, 64000}) {
    SCOPED_TRACE(glyphs);
    Box(*win).selectAll();
    Box(*win).insertPlainText(QString(glyphs, QLatin1Char('k')));
    // The limit is half the size WriteRtf gives for this document, so the write runs out of room
    // partway through.
    const qsizetype size = platform::WriteRtf(*Box(*win).document()).size();
    // The lambda reports the messages and the document's flags as text, and only that returned
    // string is compared here. An empty result fails the assertion.
    const auto report = test_support::RunUnderFileSizeLimit(size / 2, [&] {
      win->SaveDocument();
      QString out;
      for (const auto& m : w.messages.shown) out += m.text + "\n";
      out += QStringLiteral("changed %1, failed %2, path \"%3\"")
                 .arg(win->Doc().DocChanged)
                 .arg(win->Doc().SaveFailed)
                 .arg(win->Doc().DocPath);
      return out.toStdString();
    });
    ASSERT_TRUE(report);
    // The bools format as 1. A failed save clears the path, as the later test on clearing the path
    // also shows.
    EXPECT_EQ(*report, ("Unkown error while saving file " + path +
                        "\nchanged 1, failed 1, path \"\"").toStdString());
    EXPECT_EQ(FileBytes(path), old);
    // Only the original file remains, so the failed write leaves no other file in the folder.
    EXPECT_EQ(QDir(w.docsDir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Full.qxd")});
  }
}

// Untitled is a matter of the title alone: a file whose title comes out as
// "Document 1" is saved as a new document is, through the save dialog.
TEST(SaveDocument, AFileTitledDocument1AsksForAName) {
  struct Case {
    const char* file;
    bool asks;
  };
  // The title decides whether a file counts as untitled. "document 1" in either case becomes
  // "Document 1" and asks for a name, while "Document 11" and "story" do not.
  for (const Case& c : {Case{"document 1.txt", true}, Case{"DOCUMENT 1.txt", true},
                        Case{"Document 11.txt", false}, Case{"story.txt", false}}) {
    SCOPED_TRACE(c.file);
    World w;
    auto win = StartedWith(w, c.file, "text");
    ASSERT_EQ(win->Doc().DocPath, w.Doc(c.file));
    win->SaveDocument();
    EXPECT_EQ(w.dialogs.saves.size(), c.asks ? 1u : 0u);
    EXPECT_EQ(win->Doc().IsUntitled(), c.asks);
  }
}

TEST(SaveDocument, FailureClearsThePathAndTheNextSaveAsksForAName) {
  World w;
  const QString path = w.Doc("gone/doc.qxd");
  // The folder exists for the first save and is removed afterwards, so the save made from the
  // close prompt cannot write.
  ASSERT_TRUE(QDir().mkpath(w.Doc("gone")));
  w.dialogs.saveAnswers = {path};
  auto win = LoadedWindow(w);
  Box(*win).insertPlainText("abc");
  win->SaveDocument();
  ASSERT_TRUE(w.messages.shown.empty());
  ASSERT_TRUE(QDir(w.Doc("gone")).removeRecursively());
  Box(*win).insertPlainText("d");
  // The prompt's Yes: the save fails and the window stays.
  w.messages.answers = {MsgAnswer::Yes};
  EXPECT_FALSE(win->CloseDocument());
  // The first message is the unsaved prompt, and the second is the save failure.
  ASSERT_EQ(w.messages.shown.size(), 2u);
  EXPECT_EQ(w.messages.shown[1].text, "Unkown error while saving file " + path);
  EXPECT_TRUE(win->Doc().DocPath.isEmpty());
  // The path is cleared but the title from doc.qxd stays, which is why the caption still reads
  // "Doc".
  EXPECT_EQ(Caption(*win), "Doc");
  EXPECT_TRUE(win->Doc().DocChanged);
  // Then Save asks for a name instead of failing on an empty path.
  const QString again = w.Doc("again.qxd");
  w.dialogs.saveAnswers = {again};
  // With the path now empty, Save goes to the dialog, and a successful save there records the new
  // path and clears SaveFailed.
  win->SaveDocument();
  EXPECT_EQ(w.dialogs.saves.size(), 2u);
  EXPECT_EQ(win->Doc().DocPath, again);
  EXPECT_FALSE(win->Doc().SaveFailed);
}

}  // namespace
}  // namespace app::test
