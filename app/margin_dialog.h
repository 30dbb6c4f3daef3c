// The margin dialog: the left and right margins in inches or centimetres,
// which the selection's paragraphs and every new document window take as
// their indents.
#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "app/main_window.h"

namespace app {

// The widest indent a margin gives: 22 inches.
inline constexpr int kMaxIndentTwips = 22 * 1440;

// The indent of a margin in twips: one inch for a margin that is not set (0),
// else the margin in its unit, kept between 0 and 22 inches.
int IndentFromMargin(float margin, float twipsPerUnit);

// The number a margin text begins with, "." its decimal point; 0 for a text
// that does not begin with one.
float LeadingNumber(const QString& text);

class MarginDialog : public QDialog {
  Q_OBJECT
 public:
  // setIndents gives the selection's paragraphs their left and right indents.
  MarginDialog(PageMargins& margins, std::function<void(int left, int right)> setIndents,
               QWidget* owner = nullptr);

  QLineEdit* txtLeft = nullptr;
  QLineEdit* txtRight = nullptr;
  QRadioButton* optIn = nullptr;
  QRadioButton* optCm = nullptr;
  QPushButton* cmdOk = nullptr;
  QPushButton* cmdCancel = nullptr;

  void MarginLoad();
  void MarginApply();
  void MarginCancel();
  void MarginUnitCm();
  void MarginUnitInch();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PageMargins& margins_;
  std::function<void(int, int)> setIndents_;
};

}  // namespace app
