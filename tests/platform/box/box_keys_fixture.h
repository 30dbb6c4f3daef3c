// A window holding one document box that the engine types into, for tests
// that drive the box with real key events.
#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include "engine/core/engine.h"
#include "platform/box/typing_box.h"
#include "glyphs.h"

namespace platform {

class Host final : public engine::EngineHost {
 public:
  bool bangla = true;
  TypingBox* doc = nullptr;
  TypingBox* find = nullptr;
  std::vector<int> popups;  // the letters whose glyph-choice list was asked for
  bool BanglaPressed() const override { return bangla; }
  bool BanglaTyping() const override { return bangla; }
  engine::EditBox* DocumentBox() override { return doc; }
  engine::EditBox* FindBox(int) override { return find; }
  void OpenGlyphPopup(int keyCode) override { popups.push_back(keyCode); }
};

// A main window with an Edit menu whose access key is Alt+E and a File menu
// on Alt+F, holding one document box that the engine types into.
class BoxKeys : public testing::Test {
 protected:
  void SetUp() override {
    box = new TypingBox;
    host.doc = box;
    box->AttachEngine(&eng, engine::BoxKind::Document);
    box->SetSelChangeHandler([this] { eng.SelChangeSync(); });
    window.setCentralWidget(box);
    window.menuBar()->addMenu("&Edit");
    QMenu* file = window.menuBar()->addMenu("&File");
    shortcut = file->addAction("Save");
    shortcut->setShortcut(QKeySequence("Ctrl+S"));
    QObject::connect(shortcut, &QAction::triggered, [this] { ++shortcutRuns; });
    window.show();
    window.activateWindow();
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  void Type(const engine::GlyphString& codes) { box->SetSelText(codes); }

  Host host;
  engine::Engine eng{host};
  QMainWindow window;
  TypingBox* box = nullptr;
  QAction* shortcut = nullptr;
  int shortcutRuns = 0;
};

}  // namespace platform
