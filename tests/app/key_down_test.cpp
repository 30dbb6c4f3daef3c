// The key-down commands in the frame: Ctrl+Space typed into the document box.
#include <QTest>
#include <gtest/gtest.h>

#include "app/lists.h"
#include "fakes.h"

namespace app::test {
namespace {

// Colour value the selection holds once Blue-Gray is shown.
constexpr int kBlueGray = 0xFF8080;

QString Pressed(MainWindow& win) {
  QStringList on;
  for (const char* key : {"Bangla", "English", "Bijoy", "Munir"})
    if (win.Button(key)->isChecked()) on << key;
  return on.join(' ');
}

struct Shown {
  QString buttons, font, fontList, colorList;
  int color;
};

// -1 stands for a selection with no single colour, and "mixed" for one with no single font.
Shown Now(MainWindow& win) {
  platform::TypingBox& box = Box(win);
  return {Pressed(win), box.SelFontName().value_or("mixed"), win.FontList()->currentText(),
          win.ColorList()->currentText(), box.SelColor().value_or(-1)};
}

void ExpectShown(MainWindow& win, const Shown& want) {
  Shown got = Now(win);
  EXPECT_EQ(got.buttons, want.buttons);
  EXPECT_EQ(got.font, want.font);
  EXPECT_EQ(got.fontList, want.fontList);
  EXPECT_EQ(got.colorList, want.colorList);
  EXPECT_EQ(got.color, want.color);
}

// "kb" written in a new document and selected; the engine's flags that
// Ctrl+Space clears are all set.
std::unique_ptr<MainWindow> Typed(World& w) {
  auto win = LoadedWindow(w);
  // The window must be active and the box focused, or QTest's key clicks would not reach the box's
  // key handling.
  win->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(win.get()));
  platform::TypingBox& box = Box(*win);
  box.setFocus();
  const engine::GlyphCode kb[] = {'k', 'b'};
  box.SetSelText(kb);
  Select(box, 0, 2);
  engine::EngineFlags& f = win->Engine().flags;
  // All six flags are set so ExpectCommandFlags can tell which ones the command clears and which
  // it leaves.
  f.OPending = f.NoJoin = f.AfterEnter = f.SkipNextA = f.IAfterCluster = f.HPending = true;
  return win;
}

// Ctrl+Space sets ModeToggled, clears five flags and leaves HPending as it was, here true.
void ExpectCommandFlags(MainWindow& win) {
  const engine::EngineFlags& f = win.Engine().flags;
  EXPECT_TRUE(f.ModeToggled);
  EXPECT_FALSE(f.OPending || f.NoJoin || f.AfterEnter || f.SkipNextA || f.IAfterCluster);
  EXPECT_TRUE(f.HPending);
}

TEST(KeyDownInTheFrame, CtrlSpaceGoesToEnglishAndBack) {
  World w;
  auto win = Typed(w);
  platform::TypingBox& box = Box(*win);
  ExpectShown(*win, {"Bangla", "Orlim", "Orlim", "Black", 0});
  QTest::keyClick(&box, Qt::Key_Space, Qt::ControlModifier);
  ExpectShown(*win, {"English", "Vostel", "Vostel", "Blue-Gray", kBlueGray});
  ExpectCommandFlags(*win);
  EXPECT_EQ(box.TextCodes(), (engine::GlyphString{'k', 'b'}));  // nothing typed
  // With Shift added the same command runs and toggles back to Bangla, Orlim and Black.
  QTest::keyClick(&box, Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
  ExpectShown(*win, {"Bangla", "Orlim", "Orlim", "Black", 0});
  EXPECT_EQ(box.TextCodes(), (engine::GlyphString{'k', 'b'}));
}

TEST(KeyDownInTheFrame, CtrlSpaceUnderBijoyTogglesOnlyTheColourAndWritesTheFlags) {
  World w;
  auto win = Typed(w);
  platform::TypingBox& box = Box(*win);
  // Ok is queued for the layout prompt that the Bijoy click shows.
  w.messages.answers = {MsgAnswer::Ok};
  win->Button("Bijoy")->trigger();
  Select(box, 0, 2);
  ExpectShown(*win, {"Bijoy", "NaroviT", "NaroviT", "Black", 0});
  engine::EngineFlags& f = win->Engine().flags;
  // Set again after the Bijoy click, so the check covers only what Ctrl+Space does to them.
  f.OPending = f.NoJoin = f.AfterEnter = f.SkipNextA = f.IAfterCluster = f.HPending = true;
  QTest::keyClick(&box, Qt::Key_Space, Qt::ControlModifier);
  // Under Bijoy the font and button stay; only the colour goes to Blue-Gray.
  ExpectShown(*win, {"Bijoy", "NaroviT", "NaroviT", "Blue-Gray", kBlueGray});
  ExpectCommandFlags(*win);
}

}  // namespace
}  // namespace app::test
