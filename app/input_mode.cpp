// The input mode: which of the buttons Bangla, English, Bijoy and Munir is
// pressed, and the fonts and the mode colour that go with a switch.
#include "app/document_window.h"
#include "app/font_names.h"
#include "app/lists.h"
#include "app/main_window.h"
#include "app/ui_tables.h"

namespace app {

namespace {

// An outside keyboard program: its button, the font it types in and its name
// in the prompt.
struct LayoutProgram {
  const char* button;
  const char* font;
  const char* name;
};
constexpr LayoutProgram kLayouts[] = {{"Bijoy", kNaroviT, "Bijoy"},
                                      {"Munir", kUlvemarLipi, "Munir"}};

const LayoutProgram& LayoutOf(std::string_view button) {
  for (const LayoutProgram& p : kLayouts) {
    if (button == p.button) return p;
  }
  NoRow("keyboard program button", button);
}

}  // namespace

void MainWindow::SetPressed(std::string_view key, bool pressed) {
  Button(key)->setChecked(pressed);
}

void MainWindow::ReleaseOneOf(std::string_view a, std::string_view b) {
  if (Button(a)->isChecked()) {
    SetPressed(a, false);
  } else if (Button(b)->isChecked()) {
    SetPressed(b, false);
  }
}

void MainWindow::SetSelFont(const QString& name) {
  if (!currentDoc_) return;
  platform::TypingBox* box = currentDoc_->box;
  WriteFormat(box->SelFontName(), name, [&] { box->SetSelFontName(name); });
}

void MainWindow::ApplyFontChoice() {
  const QString font = fontList_->currentText();
  switch (FontClassOf(font)) {
    case FontClass::Bangla: SetPressed("Bangla", true); break;
    case FontClass::Bijoy:
      SetPressed("Bijoy", true);
      ReleaseOneOf("Bangla", "English");
      break;
    case FontClass::Munir:
      SetPressed("Munir", true);
      ReleaseOneOf("Bangla", "English");
      break;
    case FontClass::English:
      SetPressed("English", true);
      ReleaseOneOf("Bijoy", "Munir");
      break;
  }
  SetSelFont(font);
  FocusDocument();
}

void MainWindow::SwapPartnerFont(Toward direction) {
  if (!currentDoc_) return;
  const auto font = currentDoc_->box->SelFontName();
  if (!font) return;
  for (const PartnerRow& row : PartnerFonts) {
    const QString from = direction == Toward::English ? row.bangla : row.english;
    const QString to = direction == Toward::English ? row.english : row.bangla;
    if (*font != from) continue;
    SetListChoice(fontList_, to);
    SetSelFont(to);
    return;
  }
}

void MainWindow::ToggleModeColor() {
  const QString modeColor = ColorTable[0].name;
  if (colorList_->currentText() != modeColor) {
    SavedColorName = colorList_->currentText().trimmed();
    SetListChoice(colorList_, modeColor);
    if (currentDoc_) {
      platform::TypingBox* box = currentDoc_->box;
      WriteFormat(box->SelColor(), kModeColorBgr, [&] { box->SetSelColor(kModeColorBgr); });
    }
    return;
  }
  if (SavedColorName == modeColor) return;
  const auto saved = ColorValueOf(SavedColorName);
  if (!saved) return;
  SetListChoice(colorList_, SavedColorName);
  if (currentDoc_) {
    platform::TypingBox* box = currentDoc_->box;
    WriteFormat(box->SelColor(), *saved, [&] { box->SetSelColor(*saved); });
  }
}

void MainWindow::ModeButtonCommand(Toward mode) {
  std::optional<platform::TypingBox::UndoStep> step;  // the font and the colour: one step
  if (currentDoc_) step.emplace(*currentDoc_->box, platform::TypingBox::UndoStep::Formats);
  const bool toBangla = mode == Toward::Bangla;
  const char* button = toBangla ? "Bangla" : "English";
  // Leaving an outside keyboard program: the mode's own default font.
  auto leaveLayoutProgram = [&] {
    for (const LayoutProgram& p : kLayouts) {
      if (!Button(p.button)->isChecked()) continue;
      const char* font = toBangla ? kBanglaDefault : kEnglishDefault;
      SetPressed(p.button, false);
      SetPressed(button, true);
      SetListChoice(fontList_, font);
      SetSelFont(font);
      return;
    }
  };
  if (!toBangla) leaveLayoutProgram();
  if (!Button(button)->isChecked()) return;
  SwapPartnerFont(mode);
  if (toBangla) leaveLayoutProgram();
  ToggleModeColor();
}

void MainWindow::LayoutButtonCommand(std::string_view key) {
  const LayoutProgram& p = LayoutOf(key);
  const char* button = p.button;
  const QString name = p.name;
  LayoutPromptAnswer = services_.messages->Show(
      this,
      "If you have " + name + " Interface installed, you may\rselect to type using the " + name +
          " Keyboard layout.",
      "Keyboard change message", MsgIcon::Information, MsgButtons::OkCancel);
  if (LayoutPromptAnswer == MsgAnswer::Ok) {
    if (Button(button)->isChecked()) {
      SetSelFont(p.font);
      SetListChoice(fontList_, p.font);
    }
    ReleaseOneOf("Bangla", "English");
  } else {
    // Text the user selected is kept; only a caret gets the blank. The font
    // and the blank are one undo step, whose undo gives back the format that
    // typing at the caret took before.
    using Step = platform::TypingBox::UndoStep;
    const bool atCaret = currentDoc_ && currentDoc_->box->SelLength() == 0;
    std::optional<Step> step;
    if (currentDoc_) step.emplace(*currentDoc_->box, atCaret ? Step::Typing : Step::Formats);
    SetPressed(button, false);
    SetPressed("Bangla", true);
    SetSelFont(kBanglaDefault);
    if (atCaret) {
      static constexpr engine::GlyphCode kBlank[] = {32};
      currentDoc_->box->SetSelText(kBlank);
    }
  }
  // Whatever the answer, the lists show what the selection now has.
  ShowSelectionInLists();
}

void MainWindow::SwitchInputMode() {
  std::optional<platform::TypingBox::UndoStep> step;
  if (currentDoc_) step.emplace(*currentDoc_->box, platform::TypingBox::UndoStep::Formats);
  if (Button("Bangla")->isChecked()) {
    SetPressed("English", true);
    SwapPartnerFont(Toward::English);
  } else if (Button("English")->isChecked()) {
    SetPressed("Bangla", true);
    SwapPartnerFont(Toward::Bangla);
  }
  ToggleModeColor();
}

// The mode of the font at the caret, from the font list's entry and the
// selection's font. For a selection in one font of the list, which the list
// shows by now, the cases are exactly FontClassOf that font. They differ from
// it where the selection has mixed fonts or a font the list lacks: then the
// list keeps its previous entry, and of that entry only "Narovi Type" and
// "Dulmaver" keep Bangla and only "UlvemarLipi" keeps Munir; any other entry,
// "Orlim" or a Bijoy font among them, gives English.
void MainWindow::SyncInputMode(const std::optional<QString>& font) {
  const QString shown = fontList_->currentText();
  auto fontIs = [&](const char* name) { return font && *font == name; };
  if (shown == kNaroviType || shown == kDulmaver || fontIs(kOrlim) || fontIs(kMirudo)) {
    SetPressed("Bangla", true);
    ReleaseOneOf("Bijoy", "Munir");
  } else if (fontIs(kKelavari) || fontIs(kNaroviT)) {
    SetPressed("Bijoy", true);
    ReleaseOneOf("Bangla", "English");
  } else if (shown == kUlvemarLipi) {
    SetPressed("Munir", true);
    ReleaseOneOf("Bangla", "English");
  } else {
    SetPressed("English", true);
    ReleaseOneOf("Bijoy", "Munir");
  }
}

}  // namespace app
