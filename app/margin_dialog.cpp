/*
 * Edits the left and right margins in a shared PageMargins, in inches or centimetres. Loading
 * fills the boxes and unit choice from the margins. On Ok the number each text begins with is kept
 * between 0 and 22 inches in the chosen unit and stored. Both margins then go as twips to the
 * setIndents callback. The unit buttons write their choice into the margins as soon as they are
 * clicked, before Ok or Cancel.
 */
#include "app/margin_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "app/window_frame.h"

namespace app {

namespace {

constexpr float kTwipsPerInch = 1440.0f;
// About 566.93 twips to the centimetre.
constexpr float kTwipsPerCm = 1440.0f / 2.54f;

int ClampedTwips(double twips) {
  if (!(twips > 0)) return 0;  // NaN too
  // The min comes before lround, so a huge value such as 1e9 cannot overflow int and gives 31680.
  return static_cast<int>(std::lround(std::min<double>(twips, kMaxIndentTwips)));
}

// The shortest text that reads back as the same number.
QString MarginText(float margin) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, margin);
  return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

}  // namespace

int IndentFromMargin(float margin, float twipsPerUnit) {
  // A zero margin means unset and gives one inch in either unit; 2.5 cm gives 2.5 * 566.93 =
  // 1417.3, rounded to 1417.
  return margin == 0 ? 1440 : ClampedTwips(double(margin) * twipsPerUnit);
}

float LeadingNumber(const QString& text) {
  const std::string s = text.toStdString();
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
  double sign = 1;
  // The sign is taken here so that a leading '+' reads as well as '-'.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) sign = s[i++] == '-' ? -1 : 1;
  // Digits and one decimal point; what follows ("cm", a second point) is ignored.
  std::size_t end = i;
  bool point = false, digits = false;
  for (; end < s.size(); ++end) {
    if (s[end] >= '0' && s[end] <= '9') {
      digits = true;
    } else if (s[end] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // A text of only a sign or a point, such as "-" or ".", reads as 0.
  if (!digits) return 0;
  double value = 0;
  // Fixed format reads no exponent, so "1e5" gives 1; " 2.5cm" skips one blank and reads "2.5".
  const auto r = std::from_chars(s.data() + i, s.data() + end, value, std::chars_format::fixed);
  // An out-of-range digit string becomes HUGE_VAL, which the 1e9 cap below then limits.
  if (r.ec == std::errc::result_out_of_range) value = HUGE_VAL;
  else if (r.ec != std::errc()) return 0;
  // Far beyond any margin: the clamp to 22 inches takes it from here.
  return static_cast<float>(sign * std::min(value, 1e9));
}

MarginDialog::MarginDialog(PageMargins& margins, std::function<void(int, int)> setIndents,
                           QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      margins_(margins),
      setIndents_(std::move(setIndents)) {
  setObjectName("frmMargin");
  KeepFixedFrame(*this);
  KeepOutOfTaskBar(*this);
  setWindowTitle("Margin setup");

  auto* fraMargins = new QGroupBox("Margin Setup", this);
  fraMargins->setObjectName("fraMargins");
  auto* grid = new QGridLayout(fraMargins);
  txtLeft = new QLineEdit(fraMargins);
  txtLeft->setObjectName("txtLeft");
  txtRight = new QLineEdit(fraMargins);
  txtRight->setObjectName("txtRight");
  auto* lblLeft = new QLabel("&Left Margin:", fraMargins);
  lblLeft->setObjectName("lblLeft");
  lblLeft->setBuddy(txtLeft);
  auto* lblRight = new QLabel("&Right Margin:", fraMargins);
  lblRight->setObjectName("lblRight");
  lblRight->setBuddy(txtRight);
  grid->addWidget(lblLeft, 0, 0);
  grid->addWidget(txtLeft, 0, 1);
  grid->addWidget(lblRight, 1, 0);
  grid->addWidget(txtRight, 1, 1);

  auto* fraUnit = new QGroupBox("Measurement unit", this);
  fraUnit->setObjectName("fraUnit");
  auto* units = new QVBoxLayout(fraUnit);
  optIn = new QRadioButton("Inch", fraUnit);
  optIn->setObjectName("optIn");
  optIn->setChecked(true);
  optCm = new QRadioButton("Centimeter", fraUnit);
  optCm->setObjectName("optCm");
  units->addWidget(optIn);
  units->addWidget(optCm);

  cmdOk = new QPushButton("&Ok", this);
  cmdOk->setObjectName("cmdOk");
  cmdOk->setDefault(true);
  cmdCancel = new QPushButton("&Cancel", this);
  cmdCancel->setObjectName("cmdCancel");
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  buttons->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(fraMargins, 2);
  layout->addWidget(fraUnit, 1);
  layout->addLayout(buttons);

  // Sized by what it shows, never smaller than its design; a box shows a
  // margin such as "12.345" whole.
  for (QLineEdit* box : {txtLeft, txtRight})
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance("0000.000") + 12);
  // The layout is activated so its size hint includes the boxes' minimum widths; the dialog is
  // never smaller than 5520 by 2310 twips.
  layout->activate();
  setFixedSize(layout->totalSizeHint().expandedTo(
      QSize(PixelsFromTwips(5520), PixelsFromTwips(2310))));

  connect(cmdOk, &QPushButton::clicked, this, &MarginDialog::MarginApply);
  connect(cmdCancel, &QPushButton::clicked, this, &MarginDialog::MarginCancel);
  connect(optCm, &QRadioButton::clicked, this, &MarginDialog::MarginUnitCm);
  connect(optIn, &QRadioButton::clicked, this, &MarginDialog::MarginUnitInch);
  txtLeft->installEventFilter(this);
  txtRight->installEventFilter(this);
  // Runs last because it sets the widgets created above.
  MarginLoad();
}

void MarginDialog::MarginLoad() {
  if (margins_.UnitIsCm) {
    optCm->setChecked(true);
    // A setChecked call does not emit clicked, so the unit is also written to the margins
    // directly.
    MarginUnitCm();
  } else {
    optIn->setChecked(true);
    MarginUnitInch();
  }
  // An unset margin shows "1", the one inch that IndentFromMargin gives for it.
  txtLeft->setText(margins_.LeftMargin != 0 ? MarginText(margins_.LeftMargin) : "1");
  txtRight->setText(margins_.RightMargin != 0 ? MarginText(margins_.RightMargin) : "1");
}

// Only the unit changes; the numbers in the boxes are not converted.
void MarginDialog::MarginUnitCm() { margins_.UnitIsCm = true; }

void MarginDialog::MarginUnitInch() { margins_.UnitIsCm = false; }

void MarginDialog::MarginApply() {
  margins_.TwipsPerUnit = margins_.UnitIsCm ? kTwipsPerCm : kTwipsPerInch;
  // The largest margin in the unit: 22 for inches, about 55.88 for centimetres; negative texts
  // clamp to 0.
  const float most = kMaxIndentTwips / margins_.TwipsPerUnit;
  margins_.LeftMargin = std::clamp(LeadingNumber(txtLeft->text()), 0.0f, most);
  margins_.RightMargin = std::clamp(LeadingNumber(txtRight->text()), 0.0f, most);
  if (setIndents_) {
    // The product can pass the limit by float rounding, so ClampedTwips caps it again; 1.5 inches
    // gives 2160.
    setIndents_(ClampedTwips(double(margins_.LeftMargin) * margins_.TwipsPerUnit),
                ClampedTwips(double(margins_.RightMargin) * margins_.TwipsPerUnit));
  }
  accept();
}

void MarginDialog::MarginCancel() { reject(); }

// A margin box that gets the focus shows its whole text selected.
bool MarginDialog::eventFilter(QObject* watched, QEvent* event) {
  // The cast holds because watched has just been matched against the two line edits.
  if (event->type() == QEvent::FocusIn && (watched == txtLeft || watched == txtRight))
    static_cast<QLineEdit*>(watched)->selectAll();
  // The focus event is not consumed, so the box still takes the focus normally.
  return QDialog::eventFilter(watched, event);
}

}  // namespace app
