#include "app/find_dialog.h"

#include <algorithm>
#include <initializer_list>

#include "app/document_window.h"
#include "app/font_names.h"
#include "app/lists.h"
#include "app/main_window.h"
#include "app/screen_place.h"
#include "app/window_frame.h"

namespace app {

namespace {

constexpr const char* kTitle = "Talvenor Find/Replace";
// The boxes' own font, before a language is chosen.
constexpr const char* kDesignFont = kTimesNewRoman;
constexpr double kDesignSize = 10;

// The font a box types a language in.
const char* TypingFont(bool bangla) { return bangla ? kMirudo : kTimesNewRoman; }
// The font a replacement is written in.
const char* ReplacementFont(bool english) { return english ? kVostel : kOrlim; }

// What the dialog writes into its boxes sets them up; it is not the user's
// to take back. Ctrl+Z in a box would otherwise bring back an earlier
// opening's find text, the placeholder, or a box typing in the design font
// while its list names a language. The format chosen for the next key lives
// in the box's cursor, not in its history, and stays.
void ForgetSetUp(platform::TypingBox& box) { box.document()->clearUndoRedoStacks(); }

void ClearBox(platform::TypingBox& box) {
  box.SetSelStart(0);
  box.SetSelLength(box.Len());
  box.SetSelText({});
  ForgetSetUp(box);
}

// An empty box's insertion format: what is typed or written next takes it.
void SetBoxFont(platform::TypingBox& box, const QString& name, double size) {
  box.SetSelFontName(name);
  box.SetSelFontSize(size);
  ForgetSetUp(box);
}

// Replaces the whole text; the new text takes the format at the box's selection.
void SetBoxText(platform::TypingBox& box, std::span<const engine::GlyphCode> codes) {
  const auto name = box.SelFontName();
  const auto size = box.SelFontSize();
  ClearBox(box);
  if (name) box.SetSelFontName(*name);
  if (size) box.SetSelFontSize(*size);
  box.SetSelText(codes);
  ForgetSetUp(box);
}

engine::GlyphString Latin(const char* text) {
  engine::GlyphString codes;
  for (const char* p = text; *p; ++p) codes.push_back(static_cast<engine::GlyphCode>(*p));
  return codes;
}

void Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(PixelsFromTwips(left), PixelsFromTwips(top), PixelsFromTwips(width),
                 PixelsFromTwips(height));
}

}  // namespace

bool IsBanglaFont(const QString& fontName) { return FontClassOf(fontName) == FontClass::Bangla; }

FindDialog::FindDialog(MainWindow& frame, Services& services)
    : QDialog(&frame, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      frame_(frame),
      services_(services) {
  setObjectName("frmFind");
  setWindowTitle(kTitle);
  setModal(false);
  setFixedSize(PixelsFromTwips(6480), PixelsFromTwips(2130));
  KeepFixedFrame(*this);
  // The places and sizes are made for a dialog font of 8 points.
  QFont small = font();
  small.setPointSizeF(8);
  setFont(small);
  BuildControls();
}

FindDialog::~FindDialog() {
  // The boxes must not report to the engine while they are taken down.
  for (platform::TypingBox* box : Boxes()) box->SetSelChangeHandler(nullptr);
}

void FindDialog::BuildControls() {
  findGroup = new QGroupBox("Find what", this);
  findGroup->setObjectName("findGroup");
  Place(findGroup, 105, 150, 4700, 800);
  replaceGroup = new QGroupBox("Replace with", this);
  replaceGroup->setObjectName("replaceGroup");
  Place(replaceGroup, 105, 1005, 4700, 800);

  QGroupBox* frames[2] = {findGroup, replaceGroup};
  QFrame* borders[2] = {};
  QComboBox* lists[2] = {};
  for (int i = 0; i < 2; ++i) {
    borders[i] = new QFrame(frames[i]);
    // An etched line, as the groups have, not a black one.
    borders[i]->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Place(borders[i], 3435, 150, 1170, 540);
    lists[i] = new QComboBox(frames[i]);
    lists[i]->setEditable(false);
    Place(lists[i], 3490, 315, 1050, 315);

    platform::TypingBox* box = new platform::TypingBox(frames[i]);
    box->setObjectName(i == 0 ? "findBox" : "replaceBox");
    Place(box, 120, 235, 3250, 450);
    QFont font;
    font.setFamilies({kDesignFont});
    font.setPointSizeF(kDesignSize);
    box->setFont(font);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->AttachEngine(&frame_.Engine(), engine::BoxKind::Find);
    box->SetSelChangeHandler([this] { TrackFindCaret(); });
    connect(box, &platform::TypingBox::Clicked, this, [this, i] { FindBoxClicked(i); });
    connect(box, &platform::TypingBox::GotFocus, this, [this, i] { FindBoxFocused(i); });
    (i == 0 ? findBox : replaceBox) = box;
  }
  findListFrame = borders[0];
  findListFrame->setObjectName("findListFrame");
  replaceListFrame = borders[1];
  replaceListFrame->setObjectName("replaceListFrame");
  findLanguageList = lists[0];
  findLanguageList->setObjectName("findLanguageList");
  replaceLanguageList = lists[1];
  replaceLanguageList->setObjectName("replaceLanguageList");
  connect(findBox, &platform::TypingBox::Changed, this, &FindDialog::FollowFindText);
  connect(replaceBox, &platform::TypingBox::Changed, this, &FindDialog::FollowReplaceText);
  connect(findLanguageList, &QComboBox::activated, this, &FindDialog::ChooseFindLanguage);
  connect(replaceLanguageList, &QComboBox::activated, this, &FindDialog::ChooseReplaceLanguage);

  caseSensitiveCheck = new QCheckBox("Case sensitive", this);
  caseSensitiveCheck->setObjectName("caseSensitiveCheck");
  Place(caseSensitiveCheck, 105, 1875, 1815, 195);

  auto button = [this](const char* name, const char* caption, int top) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Enter presses the button with the focus; in a find box it stays the
    // box's.
    b->setAutoDefault(true);
    Place(b, 4920, top, 1425, 375);
    return b;
  };
  cmdFindAgain = button("cmdFindAgain", "Find Next", 225);
  cmdReplace = button("cmdReplace", "Replace", 630);
  cmdReplaceAll = button("cmdReplaceAll", "Replace All", 1020);
  cmdCancel = button("cmdCancel", "Cancel", 1425);
  connect(cmdFindAgain, &QPushButton::clicked, this, &FindDialog::FindNext);
  connect(cmdReplace, &QPushButton::clicked, this, &FindDialog::ReplaceCurrent);
  connect(cmdReplaceAll, &QPushButton::clicked, this, &FindDialog::ReplaceAll);
  connect(cmdCancel, &QPushButton::clicked, this, &FindDialog::FindCancel);
  WidenForLists();
  ResetControls();
}

// The language lists are as wide as their longest entry needs, never
// narrower than designed; their borders, their groups and the dialog widen
// with them and the buttons beside them move on.
void FindDialog::WidenForLists() {
  int widen = 0;
  for (QComboBox* list : {findLanguageList, replaceLanguageList}) {
    list->addItems({kListBangla, kListEnglish, kListSelect});
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    widen = std::max(widen, list->sizeHint().width() - list->width());
    list->clear();
  }
  if (widen <= 0) return;
  for (QWidget* w : std::initializer_list<QWidget*>{findLanguageList, replaceLanguageList,
                                                    replaceListFrame, findListFrame, replaceGroup,
                                                    findGroup})
    w->resize(w->width() + widen, w->height());
  for (QWidget* w : {cmdFindAgain, cmdReplace, cmdReplaceAll, cmdCancel})
    w->move(w->x() + widen, w->y());
  setFixedSize(width() + widen, height());
}

// A closed dialog has no controls: each load starts from the design state.
// The control that had the focus and the button that was the default when
// the dialog closed are forgotten: Find Next is the default, as the first
// show makes it, and the load gives the find box the focus.
void FindDialog::ResetControls() {
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  for (QPushButton* b : {cmdFindAgain, cmdReplace, cmdReplaceAll, cmdCancel}) b->setDefault(false);
  cmdFindAgain->setDefault(true);
  findLanguageList->clear();
  replaceLanguageList->clear();
  for (platform::TypingBox* box : Boxes()) {
    box->setEnabled(true);
    ClearBox(*box);
    SetBoxFont(*box, kDesignFont, kDesignSize);
  }
  caseSensitiveCheck->setChecked(true);
  caseSensitiveCheck->setEnabled(false);
  SetReplaceButtons(true);
}

void FindDialog::ShowDialog() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  FindDialogLoad();
}

void FindDialog::FindDialogLoad() {
  FindPos = 0;
  FoundAny = false;
  ResetControls();
  const QRect owner = frame_.frameGeometry();
  MoveOnScreen(*this, owner.center() - QPoint(width() / 2, height() / 2));
  show();
  raise();
  activateWindow();

  findLanguageList->addItems({kListBangla, kListEnglish});
  findLanguageList->setCurrentIndex(-1);
  replaceLanguageList->addItems({kListBangla, kListEnglish, kListSelect});
  SetListChoice(replaceLanguageList, kListSelect);

  replaceBox->SetSelFontSize(10);
  SetBoxText(*replaceBox, Latin(kLoadPlaceholder));
  replaceBox->setEnabled(false);
  SetReplaceButtons(false);

  platform::TypingBox* doc = Document();
  if (doc) {
    const auto font = doc->SelFontName();
    if (!font) {
      // The selection spans several fonts; the user picks a language instead.
      Message("You have probably selcted mixed fonts,\rPlease select only the word excluding "
              "spaces.",
              MsgButtons::Ok, "Font selection");
    } else {
      if (IsBanglaFont(*font)) {
        SetBoxFont(*findBox, TypingFont(true), 14);
        BanglaTyping = true;
        SetListChoice(findLanguageList, kListBangla);
      } else {
        SetBoxFont(*findBox, TypingFont(false), 14);
        SetListChoice(findLanguageList, kListEnglish);
      }
      SetBoxText(*findBox, doc->SelTextCodes());
    }
  }
  findBox->setFocus();
}

void FindDialog::SetListChoice(QComboBox* list, const QString& text) {
  const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) return;
  list->setCurrentIndex(index);
  if (list == findLanguageList) ChooseFindLanguage();
  if (list == replaceLanguageList) ChooseReplaceLanguage();
}

void FindDialog::ChooseFindLanguage() {
  const bool bangla = findLanguageList->currentText() == kListBangla;
  platform::TypingBox& box = *findBox;
  ClearBox(box);
  SetBoxFont(box, TypingFont(bangla), 14);
  BanglaTyping = bangla;
  box.setFocus();
  LockCaseSensitive(bangla);
}

void FindDialog::ChooseReplaceLanguage() {
  const QString choice = replaceLanguageList->currentText();
  platform::TypingBox& box = *replaceBox;
  if (choice == kListSelect) {
    box.setEnabled(false);
    ClearBox(box);
    SetBoxFont(box, kTimesNewRoman, 12);
    SetBoxText(box, Latin(kSelectPlaceholder));
    LockCaseSensitive(true);
    // The placeholder must never reach the document.
    SetReplaceButtons(false);
  } else {
    const bool bangla = choice == kListBangla;
    box.setEnabled(true);
    ClearBox(box);
    box.setFocus();
    SetBoxFont(box, TypingFont(bangla), 14);
    BanglaTyping = bangla;
    ReplaceIsEnglish = !bangla;
    LockCaseSensitive(bangla);
  }
  // A choice is an edit of the replacement, also where it finds the box
  // empty already, so that the box reports no change of its text.
  FollowReplaceText();
}

void FindDialog::LockCaseSensitive(bool lock) {
  if (lock) {
    if (!caseSensitiveCheck->isEnabled()) return;
    caseSensitiveCheck->setChecked(true);
    caseSensitiveCheck->setEnabled(false);
  } else if (!caseSensitiveCheck->isEnabled()) {
    caseSensitiveCheck->setEnabled(true);
  }
}

bool FindDialog::ReplaceLanguageChosen() const {
  const QString choice = replaceLanguageList->currentText();
  return choice == kListBangla || choice == kListEnglish;
}

// The dialog's prompt never goes into the document, however the replace box
// came to hold it.
bool FindDialog::ReplacementWritable() const {
  return ReplaceLanguageChosen() && replaceBox->TextCodes() != Latin(kLoadPlaceholder);
}

void FindDialog::SetReplaceButtons(bool enabled) {
  // A button turned off with the focus would hand it on to Cancel, where
  // Enter closes the dialog; a search is what is left to do.
  if (!enabled && (focusWidget() == cmdReplace || focusWidget() == cmdReplaceAll))
    cmdFindAgain->setFocus();
  cmdReplace->setEnabled(enabled);
  cmdReplaceAll->setEnabled(enabled);
}

// With a match selected, a replacement can be made only of a text the user
// wrote in a chosen language.
void FindDialog::EnableReplaceForMatch() {
  SetReplaceButtons(ReplacementWritable() && !replaceBox->TextCodes().empty());
}

platform::TypingBox* FindDialog::Document() const {
  DocumentWindow* doc = frame_.CurrentDoc();
  return doc ? doc->box : nullptr;
}

Comparison FindDialog::ChosenComparison() const {
  return caseSensitiveCheck->isChecked() ? Comparison::Exact : Comparison::Text;
}

void FindDialog::SelectMatch(platform::TypingBox& doc) {
  doc.SetSelStart(FindPos - 1);
  doc.SetSelLength(findBox->Len());
}

void FindDialog::FocusDocument() {
  platform::TypingBox* doc = Document();
  if (!doc) return;
  frame_.activateWindow();
  doc->setFocus();
}

// The last match found made the main window the active one; the focus on
// Find Next is the user's only once the dialog is active again, or Enter
// would still go to the document.
void FindDialog::FocusFindNext() {
  activateWindow();
  cmdFindAgain->setFocus();
}

MsgAnswer FindDialog::Message(const QString& text, MsgButtons buttons, const QString& title) {
  return services_.messages->Show(this, text, title.isEmpty() ? QString(kTitle) : title,
                                  MsgIcon::Information, buttons);
}

void FindDialog::FindNext() {
  platform::TypingBox* doc = Document();
  if (!doc) return;
  FindPos = FindCodes(doc->TextCodes(), findBox->TextCodes(), FindPos + 1, ChosenComparison());
  if (FindPos > 0) {
    SelectMatch(*doc);
    FocusDocument();
    FoundAny = true;
    EnableReplaceForMatch();
  }
  if (FoundAny) {
    if (FindPos > 0) return;
    Message("End of document reached. ");
    SetReplaceButtons(false);
    FoundAny = false;
  } else {
    Message("Talvenor Zemvik has finished searching the document.\rThe search item was not "
            "found. ");
  }
}

void FindDialog::ReplaceCurrent() {
  platform::TypingBox* doc = Document();
  if (!doc || !ReplacementWritable()) return;
  {
    // The replacement, its font and the next match selected: one undo step,
    // whose undo selects the match again.
    platform::TypingBox::UndoStep step(*doc, platform::TypingBox::UndoStep::Replacement);
    doc->SetSelFontName(ReplacementFont(ReplaceIsEnglish));
    doc->SetSelText(replaceBox->TextCodes());
    CompareMode = ChosenComparison();
    FindPos = FindCodes(doc->TextCodes(), findBox->TextCodes(), FindPos + 1, CompareMode);
    if (FindPos > 0) SelectMatch(*doc);
  }
  if (FindPos > 0) {
    FocusDocument();
    Replaced = true;
  } else if (Replaced) {
    Message("Selected text has been replaced.\rEnd of document reached.");
    SetReplaceButtons(false);
    FocusFindNext();
    Replaced = false;
    FoundAny = false;
  } else {
    // Nothing is reported here, but no match is current either: Replace
    // would write the replacement again beside the first, or over whatever
    // the user selects next.
    SetReplaceButtons(false);
  }
}

void FindDialog::ReplaceAll() {
  platform::TypingBox* doc = Document();
  if (!doc || !ReplacementWritable()) return;
  ReplaceCount = 0;
  CompareMode = ChosenComparison();
  const engine::GlyphString what = findBox->TextCodes();
  const engine::GlyphString with = replaceBox->TextCodes();
  const QString font = ReplacementFont(ReplaceIsEnglish);
  // The text is read once. Each search starts behind the last replacement,
  // where the document still holds the text as read: the matches are found
  // in the copy and moved by what the replacements so far added.
  const engine::GlyphString text = FindPos > 0 ? doc->TextCodes() : engine::GlyphString();
  const auto whatLen = static_cast<std::int64_t>(what.size());
  std::int64_t shift = 0;
  // The current match is taken only where it still stands; the search
  // starts there.
  std::int32_t match = FindPos > 0 ? FindCodes(text, what, FindPos, CompareMode) : 0;
  {
    // Reported as one act, taken back as one: undone, every match and the
    // selection of the moment before.
    platform::TypingBox::UndoStep step(*doc, platform::TypingBox::UndoStep::Replacement);
    while (match > 0) {
      doc->SetSelStart(static_cast<std::int32_t>(match - 1 + shift));
      doc->SetSelLength(static_cast<std::int32_t>(whatLen));
      doc->SetSelFontName(font);
      doc->SetSelText(with);
      step.Report();
      shift += static_cast<std::int64_t>(with.size()) - whatLen;
      match = FindCodes(text, what, static_cast<std::int32_t>(match + whatLen), CompareMode);
      FindPos = match > 0 ? static_cast<std::int32_t>(match + shift) : 0;
      ReplacedAll = true;
      ++ReplaceCount;
    }
  }
  // Everything from the current match on is replaced, so none is current,
  // also where the loop found nothing to replace (the match was typed over):
  // the old place would let an edit of a box turn Replace on again over a
  // selection no search found, and a search from the beginning start there.
  FindPos = 0;
  if (!ReplacedAll) {
    // No question follows to turn the buttons off, and Replace would write
    // over whatever the user selects next.
    SetReplaceButtons(false);
    return;
  }
  const MsgAnswer answer =
      Message("End of document reached.\rTotal " + QString::number(ReplaceCount) +
                  " replacements have been made. \rDo you want to search from the beginning?",
              MsgButtons::YesNo);
  if (answer == MsgAnswer::Yes) {
    FindNext();
    return;
  }
  SetReplaceButtons(false);
  FocusFindNext();
  ReplacedAll = false;
  FoundAny = false;
}

bool FindDialog::SelectionIsFindText(const platform::TypingBox& doc) const {
  const engine::GlyphString what = findBox->TextCodes();
  if (what.empty() || doc.SelLength() != static_cast<std::int32_t>(what.size())) return false;
  return FindCodes(doc.SelTextCodes(), what, 1, ChosenComparison()) == 1;
}

// No current match: the buttons that act on one are off and the next search
// starts at the top.
void FindDialog::DropMatch() {
  FindPos = 0;
  FoundAny = false;
  SetReplaceButtons(false);
}

// The place of the last match found is stale once a step is taken back or
// done again: the text before it may have changed length, and the selection
// the user sees is another. Searching on from the old place would skip
// matches or replace whatever text now stands there.
void FindDialog::FollowUndoOrRedo() {
  if (!Document() || !isVisible()) return;
  MatchSelection();
}

// The current match is the document's selection where that is the find
// text, searched on from there; else there is none.
void FindDialog::MatchSelection() {
  platform::TypingBox* doc = Document();
  if (doc && SelectionIsFindText(*doc)) {
    FindPos = doc->SelStart() + 1;
    FoundAny = true;
    EnableReplaceForMatch();
  } else {
    DropMatch();
  }
}

// The match shown was found for the find text as it was: once that text
// changes, Replace would write over a selection that is no longer what the
// box asks for, and search on for the new text from the old place. The box
// reports a key's, a paste's or an undo's change once it is all written.
// No edit of the find text makes a match of a selection that was none.
void FindDialog::FollowFindText() {
  if (FindPos > 0 && isVisible()) MatchSelection();
}

// An edit of the replacement can turn Replace on, long after the match was
// found: by then the user may have typed over the match, deleted it or
// selected another word, and Replace would write where no search found. So
// the match is judged as after an edit of the find text; no edit of the
// replacement makes a match of a selection that was none.
void FindDialog::FollowReplaceText() {
  if (FindPos > 0 && isVisible()) MatchSelection();
}

void FindDialog::FindCancel() { close(); }

void FindDialog::FindBoxClicked(int index) { frame_.Engine().FindBoxFocused(index); }

void FindDialog::FindBoxFocused(int index) { frame_.Engine().FindBoxFocused(index); }

void FindDialog::TrackFindCaret() { frame_.Engine().TrackFindCaret(); }

}  // namespace app
