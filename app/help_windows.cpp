/*
 * Builds the program's help dialogs (about, welcome, freeware information, feature table, keyboard
 * layout and key picture) as fixed-size QDialogs laid out from design coordinates in twips, plus
 * HelpWindows, which makes each one on first request with the main window as parent and gives them
 * the outside services. HelpForm is their shared base: it converts twips to pixels, adds labels,
 * buttons, clickable links and lines, and keeps a loaded_ flag so that the first show after
 * construction or after Unload runs StartFresh and then Load. Several constructors measure their
 * texts with WholeTextSize and push the controls below them down, growing the window, where the
 * font needs more room than the design gave. The dialogs open one another through HelpWindows:
 * welcome leads to information, features or keyboard, and keyboard leads to the key picture, which
 * brings the keyboard back.
 */
#include "app/help_windows.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QFileInfo>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "app/document_window.h"
#include "app/font_names.h"
#include "app/help_pictures.h"
#include "app/main_window.h"
#include "app/screen_place.h"
#include "app/settings_record.h"
#include "app/window_frame.h"
#include "platform/text_format.h"

namespace app {

namespace {

const QColor kLightYellow(255, 255, 192);
const QColor kLinkBlue(0, 0, 255);
const QColor kLabelDark(64, 64, 0);

// Text in the Bangla fonts' glyph codes.
QString Glyphs(std::initializer_list<int> codes) {
  QString s;
  // Each int becomes a GlyphCode and then its stored character, so the result reads correctly only
  // in a font laid out at those codes; the callers here show it in a Bangla family.
  for (int c : codes) s += platform::StoredChar(static_cast<engine::GlyphCode>(c));
  return s;
}

// Only the family list and the point size are set; the rest is the default QFont's.
QFont BanglaFont(const char* family, double points) {
  QFont f;
  f.setFamilies({family});
  f.setPointSizeF(points);
  return f;
}

// Every design coordinate in this file passes through here, so the pixel scale is decided in one
// place by PixelsFromTwips.
int Px(int twips) { return PixelsFromTwips(twips); }

// The pieces are joined with carriage returns, the line break the message texts use; an empty list
// gives an empty string.
QString Lines(std::initializer_list<const char*> lines) {
  QStringList parts;
  for (const char* l : lines) parts << l;
  return parts.join('\r');
}

// The size a label needs to show its whole text: at its width when it wraps,
// on one line when it does not; never less than it has.
QSize WholeTextSize(const QLabel& label) {
  // The label's margin() and its contents margins are summed into one border that is taken off the
  // width before measuring and added back afterwards.
  const int m = label.margin();
  const QMargins around = label.contentsMargins() + QMargins(m, m, m, m);
  const int width = label.width() - around.left() - around.right();
  const int flags = int(label.alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                    (label.wordWrap() ? Qt::TextWordWrap : 0);
  // A 100000-pixel box stands in for no limit: unwrapped text is measured on one line and wrapped
  // text only as high as it needs.
  constexpr int kUnbounded = 100000;
  const QRect text = label.fontMetrics().boundingRect(
      QRect(0, 0, label.wordWrap() ? width : kUnbounded, kUnbounded), flags, label.text());
  // expandedTo keeps each side at least its present size, so callers that want the text's own
  // height first resize the label to zero height. For example, a label 40 high whose wrapped text
  // needs three lines of 13 pixels, with no margins, stays 40 high, while a label 20 high grows to
  // 39.
  return label.size().expandedTo(text.size().grownBy(around));
}

QString WebBrowserMessage() {
  // The '\r' breaks the message into two lines, in the same way as Lines.
  return QString("Failed to launch the Web browser.  Please visit ") + kUpgradePage + " at" +
         '\r' + "a later time for upgrading your copy.";
}

}  // namespace

// --- ClickLabel ---

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

// The colour goes into WindowText, the role QLabel draws its text with; the pointing hand cursor
// marks the label as clickable.
void ClickLabel::MakeLink(const QColor& color, bool underline) {
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, color);
  setPalette(pal);
  QFont f = font();
  f.setUnderline(underline);
  setFont(f);
  setCursor(Qt::PointingHandCursor);
}

// The label keeps its mouse events: the window beneath has handlers of its own.
void ClickLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Clicked is sent only when the button is released inside the label, so pressing on the label
  // and dragging off cancels the click.
  if (rect().contains(event->position().toPoint())) emit Clicked();
}

// With mouse tracking on, this runs on every move, even with no button held, so MouseMoved fires
// many times during a single hover.
void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  emit MouseMoved();
}

// --- HelpForm ---

HelpForm::HelpForm(HelpWindows& windows, QWidget* parent, const char* name, int widthTwips,
                   int heightTwips, Qt::WindowFlags flags)
    : QDialog(parent, flags), windows_(windows) {
  setObjectName(name);
  // The twips design sizes become pixel sizes that the user cannot change.
  setFixedSize(Px(widthTwips), Px(heightTwips));
  KeepFixedFrame(*this);
  // The sizes in twips were made for small dialog text.
  QFont small = font();
  small.setPointSizeF(8);
  setFont(small);
}

// A form that is only hidden comes back as it was left; only the first show after construction or
// Unload clears focus and defaults and runs Load. raise brings an already visible form to the
// front.
void HelpForm::ShowModeless() {
  if (!loaded_) {
    loaded_ = true;
    StartFresh();
    Load();
  }
  setModal(false);
  show();
  raise();
}

// The same first-show rule as ShowModeless, after which the form goes through RunModal.
void HelpForm::ShowModal() {
  if (!loaded_) {
    loaded_ = true;
    StartFresh();
    Load();
  }
  RunModal(*this);
}

// Clearing loaded_ makes the next ShowModeless or ShowModal run StartFresh and Load again;
// done(Rejected) hides the dialog and ends any modal run it is in.
void HelpForm::Unload() {
  loaded_ = false;
  QDialog::done(QDialog::Rejected);
}

// Either pointer may be null; StartFresh skips what is null. They are used again on every fresh
// load, not just once.
void HelpForm::SetFirstFocus(QWidget* control, QPushButton* defaultButton) {
  firstFocus_ = control;
  defaultButton_ = defaultButton;
}

// A hidden window keeps the control that had its focus, and a button that
// had the focus stays the default: both are set back.
void HelpForm::StartFresh() {
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  // Every button loses its default first, so after the next line exactly one button is the
  // default, or none when defaultButton_ is null.
  for (QPushButton* button : findChildren<QPushButton*>()) button->setDefault(false);
  if (defaultButton_) defaultButton_->setDefault(true);
  if (firstFocus_) firstFocus_->setFocus(Qt::OtherFocusReason);
}

void HelpForm::closeEvent(QCloseEvent* event) {
  // Unloading hides the window itself; the desktop must not close it again.
  event->ignore();
  // Both the title-bar close button and a close request from the desktop come here.
  CloseBox();
}

void HelpForm::mouseReleaseEvent(QMouseEvent* event) {
  // The base handler runs first; FormClicked fires only when the release lands on the form itself,
  // where childAt finds no child.
  QDialog::mouseReleaseEvent(event);
  // A click that a label let through is the label's, not the surface's.
  const QPoint at = event->position().toPoint();
  if (rect().contains(at) && !childAt(at)) emit FormClicked();
}

// Without a primary screen the form stays where it is.
void HelpForm::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  // The frame size includes the title bar and borders. For example, on a 1920 by 1080 screen at
  // the origin, a 500 by 560 frame goes to (710, 260).
  const QSize outer = frameGeometry().size();
  MoveOnScreen(*this, {area.x() + (area.width() - outer.width()) / 2,
                       area.y() + (area.height() - outer.height()) / 2});
}

void HelpForm::MoveOnClick() {
  // Each click moves the form between the y of Px(-1500) and Px(3000); from any other y it first
  // goes to Px(-1500). x never changes.
  const int up = Px(-1500);
  move(x(), y() == up ? Px(3000) : up);
}

QLabel* HelpForm::AddLabel(const char* name, const QString& text, int l, int t, int w, int h) {
  // The form becomes the label's parent, so Qt deletes the label with the form; plain text format
  // keeps characters like '<' and '&' literal.
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  label->setGeometry(Px(l), Px(t), Px(w), Px(h));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QPushButton* HelpForm::AddButton(const char* name, const QString& text, int l, int t, int w,
                                 int h) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(name);
  button->setGeometry(Px(l), Px(t), Px(w), Px(h));
  // Enter presses the button with the focus; elsewhere, the window's default.
  button->setAutoDefault(true);
  return button;
}

ClickLabel* HelpForm::AddLink(const char* name, const QString& text, int l, int t, int w, int h) {
  // Unlike AddLabel, the link keeps QLabel's default of no word wrap.
  auto* label = new ClickLabel(this);
  label->setObjectName(name);
  label->setText(text);
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(Px(l), Px(t), Px(w), Px(h));
  return label;
}

QFrame* HelpForm::AddLine(int x1, int x2, int y, const QColor& color) {
  auto* line = new QFrame(this);
  // Lines are always one pixel high, spanning x1 to x2 in twips; they are drawn by filling the
  // frame's Window colour.
  line->setGeometry(Px(x1), Px(y), Px(x2 - x1), 1);
  line->setAutoFillBackground(true);
  QPalette pal = line->palette();
  pal.setColor(QPalette::Window, color);
  line->setPalette(pal);
  return line;
}

void HelpForm::SetBackground(const QColor& color) {
  // autoFillBackground makes the form paint its Window colour; without it the palette change would
  // not show.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, color);
  setPalette(pal);
}

// --- the About box ---

AboutWindow::AboutWindow(HelpWindows& windows, QWidget* parent)
    : HelpForm(windows, parent, "frmAbout", 7620, 4650,
               Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint) {
  setWindowTitle("About Talvenor Zemvik");
  KeepOutOfTaskBar(*this);
  // The picture is drawn at the label's pixel size, and scaled contents keeps it filling the
  // label.
  imgLogo = AddLabel("imgLogo", QString(), 135, 75, 2595, 3090);
  imgLogo->setFrameShape(QFrame::Box);
  imgLogo->setScaledContents(true);
  imgLogo->setPixmap(AboutPicture(imgLogo->size()));
  lblTitle = AddLabel("lblTitle", QString(kFrameTitle) + "  Version " + kVersion, 2910, 120,
                      4035, 225);
  // The title and version stay on one line whatever their length.
  lblTitle->setWordWrap(false);
  QFont arial;
  arial.setFamilies({kArial});
  arial.setPointSizeF(8.25);
  lblTitle->setFont(arial);
  lblVersion = AddLabel("lblVersion", "The free edition, for writing Bangla", 2910, 360, 4395,
                        225);
  lblVersion->setWordWrap(false);
  // The label shows only the host of kMakerSite; a click opens the full address.
  lblMakerSite = AddLink("lblMakerSite", QUrl(kMakerSite).host(), 3795, 720, 2190, 210);
  lblMakerSite->MakeLink(kLinkBlue, true);
  lblMakerSite->setAlignment(Qt::AlignCenter);
  lblCredits = AddLabel("lblCredits",
                        "Design: the Talvenor team. Programming: the Talvenor team. "
                        "With thanks to everyone who typed, tested and reported faults, and to the "
                        "contributors who paid for the free edition.",
                        2910, 1200, 4365, 1035);
  lblGivenFree =
      AddLabel("lblGivenFree", "Given free through the Essal project", 2820, 2400, 4230, 300);
  lblGivenFree->setAlignment(Qt::AlignCenter);
  lblUpgrade = AddLink("lblUpgrade", "Upgrade your copy", 3840, 2670, 2205, 270);
  lblUpgrade->MakeLink(kLinkBlue, true);
  lblUpgrade->setAlignment(Qt::AlignCenter);
  // An etched separator: a grey line with a white one beneath.
  AddLine(120, 7440, 3225, QColor(128, 128, 128));
  AddLine(120, 7440, 3240, Qt::white);
  lblDisclaimer = AddLabel(
      "lblDisclaimer",
      "Warning: this program is given as it is, without any warranty. It may be copied and "
      "given away free of charge, whole and unchanged; it may not be sold. The makers are not "
      "liable for any loss that comes of its use.",
      120, 3375, 5895, 1215);
  cmdOK = AddButton("cmdOK", "OK", 6165, 3360, 1320, 345);
  // OK starts as the default, and SetFirstFocus below makes it so again on every fresh load.
  cmdOK->setDefault(true);
  cmdSysInfo = AddButton("cmdSysInfo", "&System Info...", 6150, 3765, 1320, 345);
  cmdTech = AddButton("cmdTech", "&Tech Support...", 6150, 4170, 1320, 345);

  SetFirstFocus(cmdOK, cmdOK);
  connect(cmdOK, &QPushButton::clicked, this, &AboutWindow::AboutOkCommand);
  connect(cmdSysInfo, &QPushButton::clicked, this, &AboutWindow::SysInfoCommand);
  connect(cmdTech, &QPushButton::clicked, this, &AboutWindow::TechSupportCommand);
  connect(lblUpgrade, &ClickLabel::Clicked, this, &AboutWindow::AboutUpgradeLink);
  connect(lblMakerSite, &ClickLabel::Clicked, this, &AboutWindow::AboutSiteLink);
}

void AboutWindow::TechSupportCommand() {
  // Only a message is shown; nothing is launched.
  windows_.Outside().messages->Show(
      this,
      Lines({"Please refer to the 'Read Me First' file for a list of Tech Support centers.",
             "Open the document from Start > Programs > Talvenor > Read Me First."}),
      "Talvenor Zemvik Tech Support Information", MsgIcon::Information, MsgButtons::Ok);
}

// A failed launch is reported by OpenWebLink, not here.
void AboutWindow::AboutUpgradeLink() { windows_.OpenWebLink(kUpgradePage, this); }

void AboutWindow::AboutSiteLink() { windows_.OpenWebLink(kMakerSite, this); }

// Two places are tried in order: first the PATH value, taken as the whole program path, then the
// MSINFO value, taken as a folder that must hold the program file. A missing registry or value, a
// missing file, or a start that fails each end in the same message.
void AboutWindow::StartSysInfo() {
  Services& outside = windows_.Outside();
  QString path;
  bool started = false;
  if (GetKeyValue(platform::RegRoot::LocalMachine, kSysInfoKey, "PATH", path)) {
    started = outside.shell->StartProgram(path);
  } else if (GetKeyValue(platform::RegRoot::LocalMachine, kSysInfoFolderKey, "MSINFO", path)) {
    const QString file = path + "/MSINFO32.EXE";
    started = QFileInfo::exists(file) && outside.shell->StartProgram(file);
  }
  if (!started) {
    outside.messages->Show(this, "System Information Is Unavailable At This Time", kAppTitle,
                           MsgIcon::None, MsgButtons::Ok);
  }
}

bool AboutWindow::GetKeyValue(platform::RegRoot KeyRoot, const QString& KeyName,
                              const QString& SubKeyRef, QString& KeyVal) {
  // Values longer than 1024 bytes are refused just as missing ones are.
  constexpr int kBufferSize = 1024;
  platform::Registry* registry = windows_.Outside().registry;
  // Each step runs only if the one before it succeeded, so a null registry, an unopenable key or
  // an absent value all give nullopt and the function returns false with KeyVal cleared.
  const auto key = registry ? registry->OpenKey(KeyRoot, KeyName) : std::nullopt;
  const auto value = key ? registry->QueryValue(*key, SubKeyRef) : std::nullopt;
  if (!value || value->data.size() > kBufferSize) {
    KeyVal.clear();
    return false;
  }
  // The data size counts a terminating NUL where the value has one.
  QByteArray data = value->data;
  if (!data.isEmpty() && data.back() == '\0') data.chop(1);
  // Strings are decoded as UTF-8 after the NUL is dropped.
  if (value->type == platform::kRegSz) {
    KeyVal = QString::fromUtf8(data);
  } else if (value->type == platform::kRegDword) {
    // The DWORD's bytes are written most significant first, reading the data from its last byte,
    // in upper-case hex with no padding; bytes 0A 00 00 01 give "&h100A".
    KeyVal = "&h";
    for (qsizetype i = data.size() - 1; i >= 0; --i) {
      KeyVal += QString::number(static_cast<unsigned char>(data[i]), 16).toUpper();
    }
  }
  return true;
}

// --- the welcome box ---

WelcomeWindow::WelcomeWindow(HelpWindows& windows, QWidget* parent)
    : HelpForm(windows, parent, "frmWelcome", 7230, 3180, Qt::Dialog | Qt::CustomizeWindowHint) {
  KeepOutOfTaskBar(*this);
  SetBackground(kLightYellow);
  lblDonar = AddLabel("lblDonar",
                      "Do you want to see the list of contributors who made this program free? ",
                      345, 600, 5175, 375);
  cmdDonar = AddButton("cmdDonar", "&Yes", 5820, 480, 1095, 375);
  lblFeatures =
      AddLabel("lblFeatures",
               "Do you want to see the built-in-features of other versions of Talvenor word "
               "processing program?",
               345, 1095, 5055, 615);
  cmdFeatures = AddButton("cmdFeatures", "Y&es", 5820, 1110, 1095, 375);
  lblKeyboard = AddLabel("lblKeyboard",
                         "If you are not familiar with this program you may want to view the "
                         "keymapping. Do you want to see it now?",
                         345, 1800, 5055, 495);
  cmdKeymap = AddButton("cmdKeymap", "Ye&s", 5820, 1785, 1095, 375);
  cmdClose = AddButton("cmdClose", "&Close", 5820, 2580, 1095, 375);
  // Close starts as the default, and the checkbox ends the column of controls.
  cmdClose->setDefault(true);
  chkWelcomeOff = new QCheckBox("Do &not show in future", this);
  chkWelcomeOff->setObjectName("chkWelcomeOff");
  chkWelcomeOff->setGeometry(Px(345), Px(2790), Px(2070), Px(225));

  // Each question stands between two lines, its text as high as it needs
  // and centred where the design centres it. A text that would reach a line
  // (one more line of wrapped text than the design has room for) moves that
  // line and everything under it down, and the box grows.
  struct Question {
    QLabel* label;
    QPushButton* button;
    int lineTwips;  // the line under it
  };
  const Question questions[] = {
      {lblDonar, cmdDonar, 960}, {lblFeatures, cmdFeatures, 1650}, {lblKeyboard, cmdKeymap, 2340}};
  constexpr int kGap = 2;
  int down = 0;
  int above = 0;  // under the line above the question, or the top
  for (const Question& q : questions) {
    // The centre is the design's centre plus every shift made by the questions above, so one
    // question's growth carries to the next.
    const int centre = q.label->geometry().center().y() + down;
    // Zero height first, so WholeTextSize measures the text alone; otherwise expandedTo would keep
    // the design height.
    q.label->resize(q.label->width(), 0);
    const int textHeight = WholeTextSize(*q.label).height();
    // The label never rises higher than kGap pixels under the line above it. For example, a centre
    // at 52 with a 39-pixel text gives a top of max(33, above + 2).
    const int top = std::max(centre - textHeight / 2, above + kGap);
    // Only the distance the label was pushed below its centred place is added to down.
    down += top - (centre - textHeight / 2);
    q.label->setGeometry(q.label->x(), top, q.label->width(), textHeight);
    q.button->move(q.button->x(), q.button->y() + down);
    // QRect::bottom is the last row inside the widget, so adding 1 gives the first free row below
    // it.
    const int under = std::max(q.label->geometry().bottom(), q.button->geometry().bottom()) + 1;
    // The line stays at its design place, shifted by down, unless the label or button reaches it;
    // for example, a design line at 64 with content ending at 71 moves to 73.
    const int lineY = std::max(Px(q.lineTwips) + down, under + kGap);
    // From here, down is the line's whole shift from its design place, which every later question
    // inherits.
    down = lineY - Px(q.lineTwips);
    QFrame* line = AddLine(345, 6945, q.lineTwips);
    line->move(line->x(), lineY);
    // The next question may not start above this line's lower edge.
    above = lineY + line->height();
  }
  // Close and the checkbox keep their design gaps below the last line, moved by the total shift,
  // and the window grows by the same amount.
  for (QWidget* w : std::initializer_list<QWidget*>{cmdClose, chkWelcomeOff})
    w->move(w->x(), w->y() + down);
  setFixedSize(width(), height() + down);

  // Close gets the focus and stays the default on every fresh load.
  SetFirstFocus(cmdClose, cmdClose);
  connect(cmdDonar, &QPushButton::clicked, this, &WelcomeWindow::ShowContributors);
  connect(cmdFeatures, &QPushButton::clicked, this, &WelcomeWindow::ShowFeatures);
  connect(cmdKeymap, &QPushButton::clicked, this, &WelcomeWindow::ShowKeymap);
  connect(cmdClose, &QPushButton::clicked, this, &WelcomeWindow::WelcomeClose);
  connect(chkWelcomeOff, &QCheckBox::clicked, this, &WelcomeWindow::WelcomeOffToggle);
}

// Only the in-memory value changes here; WelcomeClose writes it to the record.
void WelcomeWindow::WelcomeOffToggle() { windows_.WelcomeOff = chkWelcomeOff->isChecked() ? 1 : 0; }

void WelcomeWindow::WelcomeClose() {
  // The whole record is read and written back, so every byte but the welcome byte keeps its stored
  // value; the byte is 1 only when WelcomeOff is exactly 1.
  const Services& outside = windows_.Outside();
  const QString path = SettingsRecordPath(outside.programFolder, outside.dataFolder);
  SettingsRecord record = ReadSettingsRecord(path);
  record.bytes[kWelcomeByte] = windows_.WelcomeOff == 1 ? 1 : 0;
  WriteSettingsRecord(path, record);
  Unload();
}

// The information window opens modally over the welcome box, which stays loaded beneath it.
void WelcomeWindow::ShowContributors() { windows_.infoWindow().ShowModal(); }

// The feature table opens modally, in the same way as the contributors' list.
void WelcomeWindow::ShowFeatures() { windows_.featuresWindow().ShowModal(); }

void WelcomeWindow::ShowKeymap() {
  // Hiding ends the box's modal run, so start-up goes on; it stays loaded.
  hide();
  windows_.keyboardWindow().ShowModeless();
}

// --- the information window ---

InfoWindow::InfoWindow(HelpWindows& windows, QWidget* parent)
    : HelpForm(windows, parent, "frmInfo", 7245, 7890,
               Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle("Freeware Information");
  SetBackground(QColor(192, 192, 0));
  // Both text boxes take the same place; InfoLoad and ToggleInfoLanguage keep exactly one of them
  // visible.
  auto textBox = [this](const char* name, const QString& text, const QFont& font) {
    auto* box = new QPlainTextEdit(text, this);
    box->setObjectName(name);
    box->setGeometry(Px(120), Px(120), Px(7000), Px(6500));
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFont(font);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, kLightYellow);
    box->setPalette(pal);
    box->setToolTip("Click on the greenish area to move the form");
    return box;
  };
  // "It is free. Selling it is forbidden. Everyone can write with it. See the
  // names of the donors."
  const QString bangla =
      Glyphs({133, 84, 97, 32, 105, 98, 110, 97, 32, 100, 97, 101, 109, 114, 124}) + '\n' +
      Glyphs({101, 107, 110, 97, 32, 101, 98, 99, 97, 32, 109, 97, 110, 97, 124}) + '\n' +
      Glyphs({115, 98, 97, 134, 32, 105, 108, 75, 101, 116, 32, 112, 97, 101, 114, 124}) + '\n' +
      Glyphs({100, 97, 116, 97, 101, 100, 114, 32, 110, 97, 109, 32, 101, 100, 75, 117, 110, 124});
  // The glyph text needs kMirudo; the English box keeps the dialog's own font.
  txtBangla = textBox("txtBangla", bangla, BanglaFont(kMirudo, 12));
  txtEnglish =
      textBox("txtEnglish",
              "Talvenor Zemvik Essal, the free edition\n\n"
              "This edition of the Talvenor word processor is freeware: you may copy it and "
              "give it away, whole and unchanged, but you may not sell it.\n\n"
              "Made by the Talvenor team: design, programming, the keyboard layout and the "
              "Bangla fonts.\n\n"
              "The free edition is paid for by its contributors, who gave so that everyone "
              "can write Bangla on an ordinary keyboard. Thank you all.\n\n"
              "More about the project: " +
                  QString(kProjectPage),
              font());
  // "A free, easy way of writing."
  lblSlogan = AddLabel("lblSlogan",
                       Glyphs({105, 98, 110, 97, 32, 100, 97, 101, 109, 114, 32, 101, 108, 75, 97,
                               114, 32, 115, 72, 106, 32, 136, 112, 97, 121}),
                       285, 6765, 2715, 585);
  // The line below the text boxes separates them from the slogan and courtesy note.
  AddLine(270, 4140, 7320);
  lblCourtesy =
      AddLabel("lblCourtesy", "Freeware, not for sale. Courtesy of", 285, 7365, 1800, 480);
  // The link shows the project page's host and path; a click opens the full kProjectPage.
  const QUrl project(kProjectPage);
  lblProjectLink =
      AddLink("lblProjectLink", project.host() + project.path(), 2070, 7545, 2475, 240);
  lblProjectLink->MakeLink(kLinkBlue, true);
  cmdBenEng = AddButton("cmdBenEng", "&English", 5430, 6855, 1440, 390);
  cmdClose = AddButton("cmdClose", "&Close", 5430, 7290, 1440, 390);

  // The Bangla box takes the focus while the language button is the default, so Enter switches
  // language.
  SetFirstFocus(txtBangla, cmdBenEng);
  connect(cmdBenEng, &QPushButton::clicked, this, &InfoWindow::ToggleInfoLanguage);
  connect(cmdClose, &QPushButton::clicked, this, &InfoWindow::InfoClose);
  connect(lblProjectLink, &ClickLabel::Clicked, this, &InfoWindow::InfoWebLink);
  // Only clicks on the bare form move the window; clicks on children never send FormClicked.
  connect(this, &HelpForm::FormClicked, this, &InfoWindow::InfoMoveOnClick);
}

void InfoWindow::InfoLoad() {
  // Each fresh load centres the window and returns it to the Bangla text, whichever language was
  // showing when it was unloaded.
  CentreOnScreen();
  cmdBenEng->setText("&English");
  txtBangla->show();
  txtEnglish->hide();
  lblSlogan->setFont(BanglaFont(kMirudo, 12));
}

void InfoWindow::ToggleInfoLanguage() {
  // The state lives in the button's text alone: "&English" means the Bangla text is showing, so
  // the caption and the visibility must always change together.
  const bool toEnglish = cmdBenEng->text() == "&English";
  cmdBenEng->setText(toEnglish ? "&Bangla" : "&English");
  txtEnglish->setVisible(toEnglish);
  txtBangla->setVisible(!toEnglish);
}

void InfoWindow::InfoWebLink() { windows_.OpenWebLink(kProjectPage, this); }

// --- the features window ---

namespace {

struct FeatureRow {
  // marks holds exactly three characters, one for each of kEditions in order; a null marks makes
  // the row a section heading.
  const char* name;  // a section when no edition is marked
  const char* marks;  // Y or N under each edition
};

constexpr FeatureRow kFeatures[] = {
    {"    Supported file formats", nullptr},
    {"Own documents (.qxd)", "YYY"},
    {"Rich text (.rtf)", "YYY"},
    {"Plain text (.txt)", "YYY"},
    {"Web pages (.htm)", "NYY"},
    {"Unicode text", "NNY"},
    {"    Working tools", nullptr},
    {"Find and replace", "YYY"},
    {"Printing", "YYY"},
    {"Print preview", "NYY"},
    {"Spell check", "NYY"},
    {"Auto numbering", "NYY"},
    {"Undo and redo", "NYY"},
    {"    Special tools", nullptr},
    {"Zemvik key", "YYY"},
    {"Conjunct toggle", "YYY"},
    {"Glyph-choice list", "YYY"},
    {"Bangla dictionary", "NNY"},
    {"Font converter", "NYY"},
    {"    Options - Set default", nullptr},
    {"Default font", "NYY"},
    {"Default size and colour", "NYY"},
    {"Page margins", "YYY"},
    {"Keyboard layout", "NNY"},
    {"    Special features", nullptr},
    {"Phonetic typing", "YYY"},
    {"Word-end corrections", "YYY"},
    {"Bijoy and Munir fonts", "YYY"},
    {"Mail merge", "NNY"},
    {"Import and export", "NYY"},
    {"Several documents at once", "NYY"},
};

// Column lefts and the width are in twips; kMarksLeft is the left edge of each row's marks label,
// the point that mark positions are measured from.
constexpr const char* kEditions[] = {"Essal", "Desk", "Office"};
constexpr int kEditionLeft[] = {2775, 3600, 4425};
constexpr int kEditionWidth = 825;
constexpr int kMarksLeft = 3015;

}  // namespace

FeaturesWindow::FeaturesWindow(HelpWindows& windows, QWidget* parent)
    : HelpForm(windows, parent, "frmFeatures", 5655, 8565, Qt::Dialog | Qt::CustomizeWindowHint) {
  KeepOutOfTaskBar(*this);
  SetBackground(kLightYellow);
  const QString tip = " Click on the yellow area to move this form ";
  // The label is returned, so a call can wrap AddLabel directly.
  auto tipped = [&tip](QLabel* label) {
    label->setToolTip(tip);
    return label;
  };
  // The default invalid colour means no background of its own: the label then keeps the form's
  // yellow.
  auto colored = [](QLabel* label, const QColor& text, const QColor& back = QColor()) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, text);
    if (back.isValid()) {
      pal.setColor(QPalette::Window, back);
      label->setAutoFillBackground(true);
    }
    label->setPalette(pal);
  };
  // A size of 0 keeps the label's present point size.
  auto bold = [](QLabel* label, double points = 0) {
    QFont f = label->font();
    f.setBold(true);
    if (points > 0) f.setPointSizeF(points);
    label->setFont(f);
  };

  // The places are the design's; what needs more room than the design gives
  // gets it, and what lies below or to the right of it moves on. `down` is
  // how far the rows below the part placed so far have moved.
  auto growDown = [](QWidget* w, int by) { w->move(w->x(), w->y() + by); };

  // "Facilities for your work"
  QLabel* title = tipped(AddLabel("lblTitle", Glyphs({107, 97, 101, 106, 114, 32, 115, 117, 105,
                                                      98, 68, 97}),
                                  240, 180, 3000, 300));
  title->setWordWrap(false);
  title->setFont(BanglaFont(kOrlim, 15.75));
  colored(title, Qt::red);
  title->resize(WholeTextSize(*title));
  // The heading stands under the title, the editions' names beside the
  // heading, or under it where it reaches over to them.
  int down = std::max(0, title->geometry().bottom() + 1 - Px(465));
  QLabel* heading = tipped(AddLabel("lblHeading", "Built-in features", 240, 465, 2500, 330));
  heading->setWordWrap(false);
  colored(heading, QColor(0, 128, 0));
  bold(heading, 13.5);
  growDown(heading, down);
  heading->resize(WholeTextSize(*heading));
  int below = heading->geometry().bottom() + 1;
  // Editions stay beside the heading when it ends left of the first column; otherwise they move at
  // least far enough that their design top lies under the heading.
  const int editionsDown = heading->geometry().right() < Px(kEditionLeft[0])
                               ? down
                               : std::max(down, below - Px(570));
  for (int e = 0; e < 3; ++e) {
    QLabel* edition = tipped(AddLabel("lblEdition", kEditions[e], kEditionLeft[e], 570,
                                      kEditionWidth, 225));
    edition->setAlignment(Qt::AlignCenter);
    colored(edition, QColor(0, 128, 128));
    bold(edition);
    growDown(edition, editionsDown);
    edition->resize(WholeTextSize(*edition));
    below = std::max(below, edition->geometry().bottom() + 1);
  }
  // Only what reaches past the first line's design place counts from here on.
  down = std::max(0, below - Px(795));
  // acrossTable collects everything spanning the table's width; all of it is widened at the end if
  // the buttons move right.
  std::vector<QWidget*> acrossTable = {AddLine(225, 5460, 795)};
  growDown(acrossTable.back(), down);

  // The marks stand under the editions' headings, placed by blanks in a font
  // of fixed width.
  const QFont fixed = [] {
    QFont f("Courier New");
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(8);
    f.setBold(true);
    return f;
  }();
  // At least 1, so the division below can never be by zero.
  const int charPx = std::max(1, QFontMetrics(fixed).horizontalAdvance(' '));
  // The labels of each row, made first; the rows are as high as the
  // highest of their labels needs.
  std::vector<std::vector<QLabel*>> rows;
  // Colours alternate between feature rows only; section rows do not flip the colour.
  bool orange = true;
  for (const FeatureRow& row : kFeatures) {
    if (!row.marks) {
      QLabel* section = tipped(AddLabel("lblSection", row.name, 225, 0, 5235, 210));
      colored(section, Qt::black, QColor(173, 216, 230));
      bold(section);
      rows.push_back({section});
      acrossTable.push_back(section);
      continue;
    }
    const QColor back = orange ? QColor(255, 218, 185) : QColor(224, 255, 255);
    orange = !orange;
    // A feature missing from the first edition is shown in red.
    const bool higherOnly = row.marks[0] == 'N';
    QLabel* name = tipped(AddLabel("lblFeature", row.name, 225, 0, 2790, 210));
    colored(name, higherOnly ? Qt::red : Qt::black, back);
    QString marks;
    for (int e = 0; e < 3; ++e) {
      // Each mark is padded to the column centred under its edition. For example, if Px(172) is 11
      // and charPx is 7, the first mark goes to column (11 - 3) / 7 = 1; the max with the length
      // so far keeps marks from overwriting one another when columns crowd together.
      const int centre = Px(kEditionLeft[e] + kEditionWidth / 2 - kMarksLeft);
      const int column = std::max(static_cast<int>(marks.size()), (centre - charPx / 2) / charPx);
      marks = marks.leftJustified(column, ' ') + row.marks[e];
    }
    QLabel* marksLabel = tipped(AddLabel("lblMarks", marks, kMarksLeft, 0, 2445, 210));
    marksLabel->setFont(fixed);
    marksLabel->setWordWrap(false);
    colored(marksLabel, higherOnly ? Qt::red : Qt::black, back);
    rows.push_back({name, marksLabel});
    acrossTable.push_back(marksLabel);
  }
  // One height serves every row: the tallest need among all 31 rows' labels, and never less than
  // the design's Px(210).
  int rowHeight = Px(210);
  for (const auto& row : rows) {
    for (QLabel* label : row) rowHeight = std::max(rowHeight, WholeTextSize(*label).height());
  }
  // The rows are stacked from the table's design top, shifted by down, replacing the y of 0 that
  // AddLabel gave them.
  int top = Px(840) + down;
  for (const auto& row : rows) {
    for (QLabel* label : row) label->setGeometry(label->x(), top, label->width(), rowHeight);
    top += rowHeight;
  }
  // The table grows by each row's extra height times the number of rows; with 31 rows, 2 extra
  // pixels per row add 62.
  down += static_cast<int>(rows.size()) * (rowHeight - Px(210));

  acrossTable.push_back(AddLine(225, 5460, 7935));
  growDown(acrossTable.back(), down);
  QLabel* contact = AddLabel("lblContact", "Contact:", 450, 8160, 700, 225);
  contact->setWordWrap(false);
  growDown(contact, down);
  contact->resize(WholeTextSize(*contact));
  lblMail = AddLink("lblMail", kMakerMail, 1125, 8145, 1575, 285);
  lblMail->MakeLink(kLinkBlue, true);
  QFont mailFont = lblMail->font();
  mailFont.setPointSizeF(8);
  lblMail->setFont(mailFont);
  constexpr int kGap = 4;
  // The address stays at its design x unless the measured "Contact:" label reaches it; then it
  // starts kGap pixels after it.
  lblMail->move(std::max(lblMail->x(), contact->geometry().right() + 1 + kGap),
                lblMail->y() + down);
  lblMail->resize(WholeTextSize(*lblMail));
  cmdUpgrade = AddButton("cmdUpgrade", "&Upgrade", 3045, 8055, 1185, 360);
  cmdUpgrade->setToolTip(kUpgradePage);
  cmdClose = AddButton("cmdClose", "&Close", 4275, 8055, 1185, 360);
  // The buttons make way for the whole address, and the table widens with them.
  const int right = std::max(0, lblMail->geometry().right() + 1 + kGap - cmdUpgrade->x());
  for (QWidget* button : {static_cast<QWidget*>(cmdUpgrade), static_cast<QWidget*>(cmdClose)})
    button->move(button->x() + right, button->y() + down);
  for (QWidget* wide : acrossTable) wide->resize(wide->width() + right, wide->height());
  setFixedSize(width() + right, height() + down);

  SetFirstFocus(cmdUpgrade, cmdUpgrade);
  connect(lblMail, &ClickLabel::Clicked, this, &FeaturesWindow::FeaturesMailLink);
  connect(cmdUpgrade, &QPushButton::clicked, this, &FeaturesWindow::FeaturesUpgradeLink);
  connect(cmdClose, &QPushButton::clicked, this, &FeaturesWindow::FeaturesClose);
  connect(this, &HelpForm::FormClicked, this, &FeaturesWindow::FeaturesMoveOnClick);
}

void FeaturesWindow::FeaturesUpgradeLink() { windows_.OpenWebLink(kUpgradePage, this); }

void FeaturesWindow::FeaturesMailLink() {
  Services& outside = windows_.Outside();
  // The label's own text is the address, so changing kMakerMail changes both what is shown and
  // where the mail goes.
  if (outside.shell->OpenAddress("mailto:" + lblMail->text())) return;
  outside.messages->Show(this,
                         "Failed to find/launch the Mail program. You may not have a mail "
                         "program or you are using web based mail. ",
                         "Mail Program Error", MsgIcon::Error, MsgButtons::Ok);
}

// --- the keyboard picture ---

KeyboardWindow::KeyboardWindow(HelpWindows& windows, QWidget* parent)
    : HelpForm(windows, parent, "frmKeyboard", 6795, 7920,
               Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle("Keyboard Layout");
  // Tracking lets moves over the bare form reach mouseMoveEvent without a button held.
  setMouseTracking(true);
  picKeyboard = AddLabel("picKeyboard", QString(), 0, 15, 6780, 7650);
  picKeyboard->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picKeyboard->setAutoFillBackground(true);
  QPalette paper = picKeyboard->palette();
  paper.setColor(QPalette::Window, kKeyboardPaper);
  picKeyboard->setPalette(paper);
  picKeyboard->setMouseTracking(true);
  // Moves over the picture are taken by eventFilter before the label sees them.
  picKeyboard->installEventFilter(this);
  // The note under the keys is a label on the picture: it takes the lines
  // its text needs, and the keys the rest. A move over it is one over the
  // picture.
  lblNote = new QLabel(
      "Each key shows its Latin characters (left) and what it writes at the start of a word "
      "(right). Vowels after a consonant become its vowel signs; Ctrl+Space switches between "
      "Bangla and English.",
      picKeyboard);
  lblNote->setObjectName("lblNote");
  lblNote->setTextFormat(Qt::PlainText);
  lblNote->setWordWrap(true);
  lblNote->setMouseTracking(true);
  QPalette ink = lblNote->palette();
  ink.setColor(QPalette::WindowText, kLabelDark);
  lblNote->setPalette(ink);
  constexpr int kMargin = 6;
  // The note is measured at its final width with zero height, so WholeTextSize gives the height
  // the text alone needs.
  const int noteWidth = picKeyboard->width() - 2 * kMargin;
  lblNote->resize(noteWidth, 0);
  const int noteHeight = WholeTextSize(*lblNote).height();
  // Keys no lower than this stay readable; below it the window grows.
  constexpr int kLeastKeysHeight = kKeyboardPictureTop + 4 * 56 + kMargin;
  // kLeastKeysHeight is 40 + 224 + 6 = 270; the picture grows only when 270 plus the note and
  // margin exceeds it. For example, a 510-pixel picture with a 45-pixel note needs 321 and does
  // not grow.
  const int grow = std::max(0, kLeastKeysHeight + noteHeight + kMargin - picKeyboard->height());
  picKeyboard->resize(picKeyboard->width(), picKeyboard->height() + grow);
  // The keys get everything above the note; in that example, 510 - 45 - 6 = 459 pixels.
  const int keysHeight = picKeyboard->height() - noteHeight - kMargin;
  picKeyboard->setPixmap(KeyboardLayoutPicture(QSize(picKeyboard->width(), keysHeight)));
  lblNote->setGeometry(kMargin, keysHeight, noteWidth, noteHeight);

  lblZemvikKey = AddLink("lblZemvikKey", QString("The Zemvik (") + ' ' + QChar(96) + ' ' + ") key.",
                         120, 7845, 2190, 255);
  // Everything under the picture moves down by the same grow.
  lblZemvikKey->move(lblZemvikKey->x(), lblZemvikKey->y() + grow);
  lblZemvikKey->MakeLink(kLabelDark, false);
  // Room for the bold look the mouse gives it.
  const QFont plain = lblZemvikKey->font();
  QFont bold = plain;
  bold.setBold(true);
  lblZemvikKey->setFont(bold);
  // Sized while bold and then set back to plain, so the bold hover look never clips the text.
  lblZemvikKey->resize(WholeTextSize(*lblZemvikKey));
  lblZemvikKey->setFont(plain);
  cmdClose = AddButton("cmdClose", "&Close", 5385, 7770, 1275, 345);
  cmdClose->move(cmdClose->x(), cmdClose->y() + grow);
  // grown_ is kept because KeyboardPictureLoad sets the size again from fixed numbers and must add
  // the growth back.
  grown_ = grow;
  setFixedSize(width(), height() + grow);

  SetFirstFocus(cmdClose, cmdClose);
  connect(lblZemvikKey, &ClickLabel::Clicked, this, &KeyboardWindow::ShowZemvikPicture);
  connect(lblZemvikKey, &ClickLabel::MouseMoved, this, &KeyboardWindow::KeyboardHoverLabel);
  connect(cmdClose, &QPushButton::clicked, this, &KeyboardWindow::KeyboardPictureClose);
}

void KeyboardWindow::KeyboardPictureLoad() {
  // The size is recomputed on each fresh load: 6795 / 15 rounds to 453 and 7920 / 14.5 rounds to
  // 546, plus the growth from the constructor.
  setFixedSize(static_cast<int>(6795 / 15.0 + 0.5), static_cast<int>(7920 / 14.5 + 0.5) + grown_);
  // Shown before its frame is measured, so frameGeometry describes a window that is actually on
  // screen.
  show();
  // Placed by the main window's size alone, from the screen's corner, and
  // kept on the screen: from a small main window that place lies above it.
  const QSize main = windows_.Main().frameGeometry().size();
  const QSize own = frameGeometry().size();
  // Both pixel sizes are multiplied by 15 and worked out in twips. For example, a 800 by 600 main
  // window and a 453 by 580 form give Px(4695) and Px(-220); MoveOnScreen brings a negative place
  // back onto the screen.
  MoveOnScreen(*this, {Px(main.width() * 15 - own.width() * 15 - 510),
                       Px(main.height() * 15 - own.height() * 15 - 520)});
  cmdClose->setDefault(true);
}

void KeyboardWindow::KeyboardPictureClose() {
  // The layout is unloaded before the question, so it is gone while the message waits for an
  // answer.
  Unload();
  Services& outside = windows_.Outside();
  const MsgAnswer answer = outside.messages->Show(
      windows_.Main().isVisible() ? &windows_.Main() : nullptr,
      Lines({"If you are a new user, you may find our Tutorial helpful to understand how to  ",
             "use this program.  Do you want to take a quick walk through the Tutorial now?"}),
      "Talvenor Tutorial", MsgIcon::Information, MsgButtons::YesNo);
  if (answer == MsgAnswer::Yes) {
    // A failed tutorial returns early: OpenTutorial1 has already reported the failure and focused
    // the document box.
    if (!windows_.OpenTutorial1(&windows_.Main())) return;
  } else {
    outside.messages->Show(&windows_.Main(),
                           Lines({"You can launch the Tutorials any time from the Help menu. ",
                                  "(Help > Tutorial1)."}),
                           "How to Launch Turorial", MsgIcon::Information, MsgButtons::Ok);
  }
  // Reached after a started tutorial or after the reminder.
  windows_.FocusDocumentWindow();
}

void KeyboardWindow::SetLabelLook(const QColor& color, bool bold) {
  QPalette pal = lblZemvikKey->palette();
  pal.setColor(QPalette::WindowText, color);
  lblZemvikKey->setPalette(pal);
  QFont f = lblZemvikKey->font();
  f.setBold(bold);
  lblZemvikKey->setFont(f);
}

// Three hover states: over the bare form the label is dark and bold, over the label red and bold,
// over the picture dark and plain.
void KeyboardWindow::KeyboardHoverForm() { SetLabelLook(kLabelDark, true); }

void KeyboardWindow::KeyboardHoverLabel() { SetLabelLook(Qt::red, true); }

void KeyboardWindow::KeyboardHoverPicture() { SetLabelLook(kLabelDark, false); }

// Moves over the picture, and those over the note that pass up to it, come here.
bool KeyboardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picKeyboard && event->type() == QEvent::MouseMove) {
    KeyboardHoverPicture();
    return true;  // not the form's move as well
  }
  return HelpForm::eventFilter(watched, event);
}

void KeyboardWindow::mouseMoveEvent(QMouseEvent* event) {
  // The base handler runs first; then the label takes its bare-form look.
  HelpForm::mouseMoveEvent(event);
  KeyboardHoverForm();
}

void KeyboardWindow::ShowZemvikPicture() {
  // Hidden, not unloaded: loaded_ stays set, so ZemvikPictureOk can show the layout again as it
  // was.
  hide();
  windows_.zemvikWindow().ShowModeless();
}

// --- the picture of the Zemvik key ---

ZemvikWindow::ZemvikWindow(HelpWindows& windows, QWidget* parent)
    : HelpForm(windows, parent, "frmZemvik", 5895, 4185,
               Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle("Zemvik");
  KeepOutOfTaskBar(*this);
  picZemvikKey = AddLabel("picZemvikKey", QString(), 45, 60, 5790, 4080);
  // The picture is painted at the label's pixel size.
  picZemvikKey->setPixmap(ZemvikKeyPicture(picZemvikKey->size()));
  cmdOk = AddButton("cmdOk", "&OK", 2280, 3645, 1350, 345);
  // The button overlaps the picture label, so it is kept on top of it.
  cmdOk->raise();
  SetFirstFocus(cmdOk, cmdOk);
  connect(cmdOk, &QPushButton::clicked, this, &ZemvikWindow::ZemvikPictureOk);
}

void ZemvikWindow::ZemvikPictureLoad() {
  // Without a parent the default is set but the window stays where it is; otherwise it is centred
  // on the parent's frame.
  cmdOk->setDefault(true);
  const QWidget* owner = parentWidget();
  if (!owner) return;
  const QRect area = owner->frameGeometry();
  MoveOnScreen(*this, {area.x() + (area.width() - frameGeometry().width()) / 2,
                       area.y() + (area.height() - frameGeometry().height()) / 2});
}

void ZemvikWindow::ZemvikPictureOk() {
  Unload();
  // Loaded and only hidden: it comes back where it was.
  KeyboardWindow& keyboard = windows_.keyboardWindow();
  // A layout that was unloaded instead goes through ShowModeless, which runs its fresh load again.
  if (keyboard.Loaded()) keyboard.show();
  else keyboard.ShowModeless();
}

// --- the family ---

HelpWindows::HelpWindows(MainWindow& main, Services& services)
    : main_(main), services_(services) {}

AboutWindow& HelpWindows::aboutWindow() {
  // Each window is made once, on first request, with the main window as its Qt parent, which owns
  // and deletes it; later calls return the same window.
  if (!about_) about_ = new AboutWindow(*this, &main_);
  return *about_;
}

WelcomeWindow& HelpWindows::welcomeWindow() {
  if (!welcome_) welcome_ = new WelcomeWindow(*this, &main_);
  return *welcome_;
}

InfoWindow& HelpWindows::infoWindow() {
  if (!info_) info_ = new InfoWindow(*this, &main_);
  return *info_;
}

FeaturesWindow& HelpWindows::featuresWindow() {
  if (!features_) features_ = new FeaturesWindow(*this, &main_);
  return *features_;
}

KeyboardWindow& HelpWindows::keyboardWindow() {
  if (!keyboard_) keyboard_ = new KeyboardWindow(*this, &main_);
  return *keyboard_;
}

ZemvikWindow& HelpWindows::zemvikWindow() {
  if (!zemvik_) zemvik_ = new ZemvikWindow(*this, &main_);
  return *zemvik_;
}

void HelpWindows::OpenWebLink(const QString& address, QWidget* owner) {
  // Only a failed launch shows the message and returns the focus to the document.
  if (services_.shell->OpenAddress(address)) return;
  services_.messages->Show(owner, WebBrowserMessage(), "Web Browser Error", MsgIcon::Error,
                           MsgButtons::Ok);
  FocusDocumentBox();
}

bool HelpWindows::OpenTutorial1(QWidget* owner) {
  // The tutorial is looked for under the program folder; true means the shell opened it.
  const QString tutorial = QDir(services_.programFolder).filePath("tutorials/Tutorial 1.pdf");
  if (services_.shell->OpenFile(tutorial)) return true;
  services_.messages->Show(
      owner,
      Lines({"Cannot load Tutotial 1.  Make sure that you have Adobe Acrobat Reader installed ",
             "and the Tutorial 1 file has not been moved from its designated location.  You may "
             "also ",
             "launch Tutorial 1 from Program menu (Start > Programs > Talvenor > Tutorial 1)."}),
      "File Load Error", MsgIcon::Error, MsgButtons::Ok);
  FocusDocumentBox();
  return false;
}

void HelpWindows::FocusDocumentBox() {
  // Nothing happens when there is no current document.
  if (DocumentWindow* doc = main_.CurrentDoc()) doc->box->setFocus();
}

void HelpWindows::FocusDocumentWindow() {
  // Focuses the document window itself, whereas FocusDocumentBox focuses its text box.
  if (DocumentWindow* doc = main_.CurrentDoc()) doc->setFocus();
}

}  // namespace app
