// The Find/Replace dialog: a modeless tool window over the main window. Its
// two boxes, "Find what" and "Replace with", are typing boxes of the engine,
// each beside a list that picks the language typed into it; the dialog
// searches the current document's box and replaces matches one at a time or
// to the end of the document.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "platform/box/typing_box.h"
#include "app/find_search.h"
#include "app/services.h"

namespace app {

class MainWindow;

// The list entries, with their leading space.
inline constexpr const char* kListBangla = " Bangla";
inline constexpr const char* kListEnglish = " English";
inline constexpr const char* kListSelect = " -Select-";
// The replace box's texts while no replace language is chosen.
inline constexpr const char* kLoadPlaceholder = "Select Bangla or English from List";
inline constexpr const char* kSelectPlaceholder = "Must select Bangla or English";

// True for the four fonts of the engine's encoding.
bool IsBanglaFont(const QString& fontName);

class FindDialog : public QDialog {
  Q_OBJECT
 public:
  FindDialog(MainWindow& frame, Services& services);
  ~FindDialog() override;

  // --- controls; each one's object name is its member's ---
  QGroupBox* findGroup = nullptr;      // "Find what"
  QGroupBox* replaceGroup = nullptr;   // "Replace with"
  QFrame* findListFrame = nullptr;     // the border round the find list
  QFrame* replaceListFrame = nullptr;  // the border round the replace list
  platform::TypingBox* findBox = nullptr;
  platform::TypingBox* replaceBox = nullptr;
  QComboBox* findLanguageList = nullptr;     // Bangla or English in findBox
  QComboBox* replaceLanguageList = nullptr;  // Bangla or English in replaceBox
  QCheckBox* caseSensitiveCheck = nullptr;
  QPushButton* cmdFindAgain = nullptr;
  QPushButton* cmdReplace = nullptr;
  QPushButton* cmdReplaceAll = nullptr;
  QPushButton* cmdCancel = nullptr;

  // --- state; it outlives the window, which a close only hides ---
  std::int32_t FindPos = 0;  // 1-based start of the current match; 0: none
  bool FoundAny = false;
  bool BanglaTyping = false;
  bool ReplaceIsEnglish = false;
  bool Replaced = false;
  bool ReplacedAll = false;
  std::int32_t ReplaceCount = 0;
  Comparison CompareMode = Comparison::Exact;

  // The two boxes by the engine's numbering: 0 the find box, 1 the replace box.
  std::array<platform::TypingBox*, 2> Boxes() const { return {findBox, replaceBox}; }

  // Shows the dialog, loading it anew unless it is open already.
  void ShowDialog();

  void FindDialogLoad();
  void FindNext();
  void ReplaceCurrent();
  void ReplaceAll();
  void FindCancel();
  void ChooseFindLanguage();
  void ChooseReplaceLanguage();
  void FindBoxClicked(int index);
  void FindBoxFocused(int index);
  void TrackFindCaret();
  // After an undo or a redo in the document: the current match is the
  // selection it gave back, where that is the find text; else there is none.
  void FollowUndoOrRedo();
  // After every change of the find text: the current match stands only
  // while the document's selection is the new text.
  void FollowFindText();
  // After every change of the replacement, a language choice included: as
  // after a change of the find text, with Replace on only for a replacement
  // the user wrote.
  void FollowReplaceText();

  // Setting a list's text from code: an entry counts as a choice of it.
  void SetListChoice(QComboBox* list, const QString& text);

 private:
  void BuildControls();
  void WidenForLists();
  void ResetControls();
  platform::TypingBox* Document() const;
  Comparison ChosenComparison() const;
  void SelectMatch(platform::TypingBox& doc);
  void SetReplaceButtons(bool enabled);
  void EnableReplaceForMatch();
  bool ReplaceLanguageChosen() const;
  bool ReplacementWritable() const;
  // Whether the document's selection is the find text, compared as "Case
  // sensitive" asks now.
  bool SelectionIsFindText(const platform::TypingBox& doc) const;
  void DropMatch();
  void MatchSelection();
  void LockCaseSensitive(bool lock);
  void FocusDocument();
  void FocusFindNext();
  MsgAnswer Message(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                    const QString& title = {});

  MainWindow& frame_;
  Services& services_;
};

}  // namespace app
