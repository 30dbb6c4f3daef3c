// The typing box's scroll bar paints again only when what it shows changes:
// a line typed at the end of a long document moves its handle by less than a
// pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include "glyphs.h"
#include "platform/box/typing_box.h"

namespace platform {
namespace {

using testing_glyphs::G;

class PaintCount final : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void LetQtRun() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(SteadyScrollBar, PaintsAgainOnlyWhenItsHandleMoves) {
  TypingBox box;
  box.resize(400, 300);
  engine::GlyphString text;
  for (int i = 0; i < 5000; ++i) {
    for (const char c : {'k', 'a', 'l', 'o'}) text.push_back(static_cast<engine::GlyphCode>(c));
    text.push_back(13);
    text.push_back(10);
  }
  box.SetSelText(text);  // the caret at the end
  box.show();
  LetQtRun();
  QScrollBar& bar = *box.verticalScrollBar();
  ASSERT_GT(bar.maximum(), 50000);
  // The first line typed scrolls the window off the document's very end.
  box.SetSelText(G({'k', 13, 10}));
  LetQtRun();
  PaintCount count;
  bar.installEventFilter(&count);
  const int range = bar.maximum();
  for (int i = 0; i < 5; ++i) {
    box.SetSelText(G({'k', 13, 10}));
    box.ensureCursorVisible();
    LetQtRun();
  }
  EXPECT_GT(bar.maximum(), range);
  EXPECT_EQ(count.paints, 0);
  // A scroll that moves the handle, and a change of range that moves it.
  bar.setValue(0);
  LetQtRun();
  EXPECT_EQ(count.paints, 1);
  box.SetSelStart(0);
  box.SetSelLength(box.Len() / 2);
  box.SetSelText({});
  LetQtRun();
  EXPECT_EQ(count.paints, 2);
}

}  // namespace
}  // namespace platform
