// A check with a real X server and real key events: a typing box in its own
// window, keys sent through the X test extension by xdotool, as a keyboard
// would send them. Run under xvfb-run; exits 0 when the box holds the glyphs.
//   Alt+Shift+1 arrives as Key_Exclam with Alt and Shift: the 1 key's 145.
//   With NumLock on, Alt and the keypad's point: 46.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <cstdio>

#include "engine/core/engine.h"
#include "platform/box/typing_box.h"

namespace {

class Host final : public engine::EngineHost {
 public:
  platform::TypingBox* doc = nullptr;
  bool BanglaPressed() const override { return true; }
  bool BanglaTyping() const override { return true; }
  engine::EditBox* DocumentBox() override { return doc; }
  engine::EditBox* FindBox(int) override { return nullptr; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Host host;
  engine::Engine eng(host);
  platform::TypingBox box;
  host.doc = &box;
  box.AttachEngine(&eng, engine::BoxKind::Document);
  box.SetSelChangeHandler([&] { eng.SelChangeSync(); });
  box.resize(300, 200);
  box.show();
  box.activateWindow();
  box.setFocus();
  if (!QTest::qWaitForWindowActive(&box)) {
    std::puts("the window never became active");
    return 2;
  }

  const engine::GlyphString want = {145, 46};
  int sent = QProcess::execute("xdotool", {"key", "--delay", "30", "Num_Lock", "alt+shift+1",
                                           "alt+KP_Decimal", "Num_Lock"});
  if (sent != 0) {
    std::puts("xdotool failed");
    return 2;
  }
  QElapsedTimer waited;
  waited.start();
  while (box.TextCodes() != want && waited.elapsed() < 3000) QTest::qWait(20);

  engine::GlyphString got = box.TextCodes();
  std::printf("typed:");
  for (engine::GlyphCode g : got) std::printf(" %d", g);
  std::printf("\n");
  return got == want ? 0 : 1;
}
