// The information and help windows: the About box, the welcome box, the
// information window (contributors), the features window, the keyboard
// picture and the picture of the Zemvik key.
// Each window has one object for the whole run, made by its first show;
// closing it only hides it, and its next show loads it anew.
#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <cstdint>

#include "app/services.h"

namespace app {

class MainWindow;
class HelpWindows;

// The maker's and its project's addresses.
inline constexpr const char* kUpgradePage = "https://talvenor.example/upgrade";
inline constexpr const char* kMakerSite = "https://talvenor.example/";
inline constexpr const char* kProjectPage = "https://talvenor.example/essal";
inline constexpr const char* kMakerMail = "support@talvenor.example";

// The registry values that locate the system information program.
inline constexpr const char* kSysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char* kSysInfoFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// A label that reports clicks and the mouse moving over it.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ClickLabel(QWidget* parent);
  // Blue or dark text, a hand cursor, underlined where asked.
  void MakeLink(const QColor& color, bool underline);

 signals:
  void Clicked();
  void MouseMoved();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

// A window of this family: loaded by a show after it was unloaded; hidden, it
// stays loaded.
class HelpForm : public QDialog {
  Q_OBJECT
 public:
  HelpForm(HelpWindows& windows, QWidget* parent, const char* name, int widthTwips,
           int heightTwips, Qt::WindowFlags flags);

  bool Loaded() const { return loaded_; }
  void ShowModeless();
  void ShowModal();
  // Hides the window; its next show runs its load again.
  void Unload();

 signals:
  // A click on the window's own surface, outside its controls.
  void FormClicked();

 protected:
  virtual void Load() {}
  // The window's close box or the desktop's close.
  virtual void CloseBox() { Unload(); }
  // The Esc key.
  virtual void EscKey() { CloseBox(); }
  // Where each load starts, as the first show does: the control with the
  // focus and the default button. What the user did the last time the
  // window was open does not carry over.
  void SetFirstFocus(QWidget* control, QPushButton* defaultButton);
  void reject() override { EscKey(); }
  void closeEvent(QCloseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  void CentreOnScreen();
  // The window's top goes to -1500 twips, or from there to 3000.
  void MoveOnClick();
  QLabel* AddLabel(const char* name, const QString& text, int l, int t, int w, int h);
  QPushButton* AddButton(const char* name, const QString& text, int l, int t, int w, int h);
  ClickLabel* AddLink(const char* name, const QString& text, int l, int t, int w, int h);
  QFrame* AddLine(int x1, int x2, int y, const QColor& color = Qt::black);
  void SetBackground(const QColor& color);

  HelpWindows& windows_;

 private:
  void StartFresh();

  bool loaded_ = false;
  QWidget* firstFocus_ = nullptr;
  QPushButton* defaultButton_ = nullptr;
};

class AboutWindow : public HelpForm {
  Q_OBJECT
 public:
  explicit AboutWindow(HelpWindows& windows, QWidget* parent);

  QLabel* imgLogo;
  QLabel* lblTitle;
  QLabel* lblVersion;
  ClickLabel* lblMakerSite;
  QLabel* lblCredits;
  QLabel* lblGivenFree;
  ClickLabel* lblUpgrade;
  QLabel* lblDisclaimer;
  QPushButton* cmdOK;
  QPushButton* cmdSysInfo;
  QPushButton* cmdTech;

  void AboutOkCommand() { Unload(); }
  void SysInfoCommand() { StartSysInfo(); }
  void TechSupportCommand();
  void AboutUpgradeLink();
  void AboutSiteLink();
  void StartSysInfo();
  // One registry value as text; false, with the text emptied, when the key
  // or the value cannot be read. A value of another type than text or a
  // 32-bit number leaves the text as it was passed.
  bool GetKeyValue(platform::RegRoot KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                   QString& KeyVal);

 protected:
  void Load() override { CentreOnScreen(); }
};

class WelcomeWindow : public HelpForm {
  Q_OBJECT
 public:
  explicit WelcomeWindow(HelpWindows& windows, QWidget* parent);

  QLabel* lblDonar;
  QPushButton* cmdDonar;
  QLabel* lblFeatures;
  QPushButton* cmdFeatures;
  QLabel* lblKeyboard;
  QPushButton* cmdKeymap;
  QPushButton* cmdClose;
  QCheckBox* chkWelcomeOff;

  void WelcomeOffToggle();
  void WelcomeClose();
  void ShowContributors();
  void ShowFeatures();
  void ShowKeymap();

 protected:
  void Load() override { CentreOnScreen(); }
  void CloseBox() override { WelcomeClose(); }
};

class InfoWindow : public HelpForm {
  Q_OBJECT
 public:
  explicit InfoWindow(HelpWindows& windows, QWidget* parent);

  QPlainTextEdit* txtBangla;
  QPlainTextEdit* txtEnglish;
  QLabel* lblSlogan;
  QLabel* lblCourtesy;
  ClickLabel* lblProjectLink;
  QPushButton* cmdBenEng;
  QPushButton* cmdClose;

  void InfoLoad();
  void ToggleInfoLanguage();
  void InfoMoveOnClick() { MoveOnClick(); }
  void InfoWebLink();
  void InfoClose() { Unload(); }

 protected:
  void Load() override { InfoLoad(); }
};

class FeaturesWindow : public HelpForm {
  Q_OBJECT
 public:
  explicit FeaturesWindow(HelpWindows& windows, QWidget* parent);

  ClickLabel* lblMail;
  QPushButton* cmdUpgrade;
  QPushButton* cmdClose;

  // Writes nothing: the welcome byte is the welcome box's alone.
  void FeaturesClose() { Unload(); }
  void FeaturesUpgradeLink();
  void FeaturesMoveOnClick() { MoveOnClick(); }
  void FeaturesMailLink();

 protected:
  void Load() override { CentreOnScreen(); }
};

class KeyboardWindow : public HelpForm {
  Q_OBJECT
 public:
  explicit KeyboardWindow(HelpWindows& windows, QWidget* parent);

  QLabel* picKeyboard;
  QLabel* lblNote;  // on the picture, under the keys
  ClickLabel* lblZemvikKey;
  QPushButton* cmdClose;

  void KeyboardPictureLoad();
  void KeyboardPictureClose();
  void KeyboardHoverForm();
  void KeyboardHoverLabel();
  void KeyboardHoverPicture();
  void ShowZemvikPicture();

 protected:
  void Load() override { KeyboardPictureLoad(); }
  void EscKey() override {}
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void SetLabelLook(const QColor& color, bool bold);

  int grown_ = 0;  // pixels the window is higher than its design for its note
};

class ZemvikWindow : public HelpForm {
  Q_OBJECT
 public:
  explicit ZemvikWindow(HelpWindows& windows, QWidget* parent);

  QLabel* picZemvikKey;
  QPushButton* cmdOk;

  void ZemvikPictureLoad();
  void ZemvikPictureOk();

 protected:
  void Load() override { ZemvikPictureLoad(); }
  void EscKey() override {}
  void CloseBox() override { ZemvikPictureOk(); }
};

// The six windows and what they share: the welcome choice of this run, the
// outside world and the main window.
class HelpWindows {
 public:
  HelpWindows(MainWindow& main, Services& services);

  // 1 while the welcome box's "Do not show in future" is checked; 0 at every
  // start, whatever the record file holds.
  std::uint8_t WelcomeOff = 0;

  // Each window, made by the first call.
  AboutWindow& aboutWindow();
  WelcomeWindow& welcomeWindow();
  InfoWindow& infoWindow();  // the contributors
  FeaturesWindow& featuresWindow();
  KeyboardWindow& keyboardWindow();
  ZemvikWindow& zemvikWindow();

  MainWindow& Main() { return main_; }
  Services& Outside() { return services_; }

  // Opens one of the maker's pages; on failure the web-browser message, then
  // the focus goes to the document box.
  void OpenWebLink(const QString& address, QWidget* owner);
  // Opens the first tutorial; on failure its message, then the focus goes to
  // the document box, and the answer is false.
  bool OpenTutorial1(QWidget* owner);
  void FocusDocumentBox();
  void FocusDocumentWindow();

 private:
  MainWindow& main_;
  Services& services_;
  QPointer<AboutWindow> about_;
  QPointer<WelcomeWindow> welcome_;
  QPointer<InfoWindow> info_;
  QPointer<FeaturesWindow> features_;
  QPointer<KeyboardWindow> keyboard_;
  QPointer<ZemvikWindow> zemvik_;
};

}  // namespace app
