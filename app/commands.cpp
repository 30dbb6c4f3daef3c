// The commands of the menus and the main toolbar that have no other home:
// printing, the clipboard, the view toggles, alignment, the menu lock and the
// help files opened through the desktop.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "app/document_window.h"
#include "app/help_windows.h"
#include "app/main_window.h"
#include "app/ui_tables.h"
#include "platform/box/box_layout.h"
#include "platform/document_copy.h"
#include "platform/text_format.h"

namespace app {

namespace {

// A padlock on a 32-pixel square; open, its shackle is lifted and its right
// leg stands free of the body.
QPixmap DrawnLock(bool locked) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal lift = locked ? 0 : 3;
  QPainterPath shackle;
  shackle.moveTo(9, 16);
  shackle.lineTo(9, 10 - lift);
  shackle.arcTo(9, 3 - lift, 14, 14, 180, -180);
  shackle.lineTo(23, locked ? 16 : 10);
  p.setPen(QPen(QColor(90, 90, 90), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(shackle);
  p.setPen(QPen(QColor(120, 80, 0), 1.5));
  p.setBrush(locked ? QColor(214, 160, 30) : QColor(236, 200, 90));
  p.drawRoundedRect(QRectF(5.5, 15.5, 21, 14), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 45, 0));
  p.drawEllipse(QPointF(16, 21), 2, 2);
  p.drawRect(QRectF(15, 21, 2, 5));
  return pixmap;
}

// Draws paginated text page by page, scaled onto the printer's pages, each
// line once on one page, and whole unless it is taller than a page. Qt's own
// print also draws, above a page, the last line of the page before where one
// paragraph goes on across the break; clipped out of sight, that line is
// still in the printed file, where a search or a copy finds it twice. And a
// layout of the whole text at once can leave the first line of a paragraph
// that starts at a page's foot across the break, cut at the next page's top.
// Such a line goes onto the next page, where every page's first line starts,
// and the lines after it on that page go down with it; a line that then
// reaches past the page's foot goes onto the page after, and the lines of
// that page follow it there.
// A line taller than a page's room (a size past the size list's, from a file
// made elsewhere, or a large one on a page that very wide margins leave
// short) is laid out by Qt across pages, with the lines after it pages
// further on: it takes a page of its own instead, its baseline at the page's
// foot, so that the lower part of its glyphs shows, cut at the page's edges;
// the next line starts at the next page's top.
void PrintPages(const QTextDocument& text, QPrinter& printer) {
  QPainter painter(&printer);
  if (!painter.isActive()) return;
  const QSizeF page = text.pageSize();
  painter.scale(printer.width() / page.width(), printer.height() / page.height());
  painter.setClipRect(QRectF(QPointF(), page));
  text.documentLayout()->documentSize();  // lays the whole text out
  const QBrush ink(Qt::black);  // the desktop's text colour could be pale on paper
  const QTextFrameFormat frame = text.rootFrame()->frameFormat();
  const qreal headroom = frame.topMargin() + frame.border() + frame.padding();
  const qreal footroom = frame.bottomMargin() + frame.border() + frame.padding();
  const qreal height = page.height();
  const qreal room = height - headroom - footroom;
  const auto pageOf = [height](qreal y) { return static_cast<int>(std::floor(y / height)); };
  const auto textTop = [&](int p) { return p * height + headroom; };
  // Qt counts its pages down in steps of 1/64 pixel: its page breaks drift
  // from these by a hair.
  constexpr qreal kHair = 0.5;
  int printed = 0;           // the printer's page being drawn
  qreal laidFoot = -height;  // the foot of the line before, where Qt laid it out
  qreal foot = 0;            // and where it was drawn
  int ahead = 0;             // a drawn page's number less Qt's for it
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* tl = block.layout();
    const QPointF origin = tl->position();
    for (int k = 0; k < tl->lineCount(); ++k) {
      const QTextLine line = tl->lineAt(k);
      const qreal top = origin.y() + line.y();
      const qreal lineHeight = line.height();
      qreal at;
      int onPage;
      if (lineHeight > room) {
        // It takes the first page nothing is drawn on yet. From here on, the
        // page Qt ends it on stands for that page: a line Qt leaves there
        // keeps its distance below the next page's top, and the pages Qt
        // begins after it are the pages after that.
        onPage = pageOf(foot);
        if (foot > textTop(onPage) + kHair) ++onPage;
        at = (onPage + 1) * height - footroom - line.ascent();
        laidFoot = top + lineHeight;
        foot = textTop(onPage + 1);
        ahead = onPage - pageOf(laidFoot);
      } else {
        // A line keeps its distance from the line before, except where Qt
        // begins a page with it: there it starts no higher than a page's
        // first line does, and below the lines moved onto that page.
        const int laidPage = pageOf(top + lineHeight / 2);
        at = foot + (top - laidFoot);
        if (laidPage > pageOf(laidFoot)) {
          const int drawnPage = laidPage + ahead;
          const qreal below = top - textTop(laidPage);
          at = foot > drawnPage * height ? foot + std::max<qreal>(0, below)
               : below < -kHair          ? textTop(drawnPage)
                                         : top + ahead * height;
        }
        onPage = pageOf(at);
        if (at + lineHeight > (onPage + 1) * height - footroom + kHair) at = textTop(++onPage);
        laidFoot = top + lineHeight;
        foot = at + lineHeight;
      }
      for (; printed < onPage; ++printed) printer.newPage();
      painter.save();
      painter.translate(0, at - top - onPage * height);
      if (k == 0 && platform::HasBullet(block)) {
        platform::DrawBullet(&painter, QPointF(), block, tl, ink);
      }
      painter.setPen(ink.color());
      line.draw(&painter, origin);
      painter.restore();
    }
  }
}

// Prints the selection of `cursor`, or the whole text for a null cursor, on
// the printer's printable area as the text lies: no page numbers, no margins
// of its own, the paragraphs' indents as the box shows them.
void PrintText(const QTextDocument& source, const QTextCursor& cursor, QPrinter& printer) {
  std::unique_ptr<QTextDocument> text(platform::CopyDocument(source));
  if (!cursor.isNull() && cursor.hasSelection()) {
    QTextCursor cut(text.get());
    cut.setPosition(cursor.selectionEnd());
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    cut.setPosition(0);
    cut.setPosition(cursor.selectionStart(), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
  }
  // The text lays out in pixels of 1/96 inch; a page size makes it paginated
  // text, which the print scales onto the page as it stands.
  text->setPageSize(printer.pageRect(QPrinter::Inch).size() * 96);
  PrintPages(*text, printer);
}

}  // namespace

QIcon MenuLockPicture(bool locked) {
  // Both pictures come from one source, so the two states always look like a
  // pair; they are made once, so every show of a state is the same picture.
  static const std::pair<QIcon, QIcon> pictures = [] {
    const char* const pairs[][2] = {{"changes-prevent", "changes-allow"},
                                    {"object-locked", "object-unlocked"}};
    for (const auto& names : pairs) {
      if (QIcon::hasThemeIcon(names[0]) && QIcon::hasThemeIcon(names[1]))
        return std::pair(QIcon::fromTheme(names[0]), QIcon::fromTheme(names[1]));
    }
    return std::pair(QIcon(DrawnLock(true)), QIcon(DrawnLock(false)));
  }();
  return locked ? pictures.first : pictures.second;
}

// --- printing ---

void MainWindow::FilePrintCommand() {
  if (!currentDoc_ || !services_.printers) return;
  platform::TypingBox* box = currentDoc_->box;
  const bool selection = box->SelLength() > 0;
  QPrinter printer(QPrinter::HighResolution);
  if (!services_.printers->Ask(this, printer, selection)) return;
  // Margins that take up the paper's whole width or height leave no room to
  // print in: the printer would take a blank sheet, or letters outside the
  // page, as a print that worked.
  const QRectF area = printer.pageRect(QPrinter::DevicePixel);
  if (area.width() <= 0 || area.height() <= 0) {
    Message("The margins leave no room on the page to print.", kAppTitle, MsgIcon::None);
    return;
  }
  // Whatever range the user picked, a selection prints alone and no
  // selection prints the whole text. Copies are the print system's.
  PrintText(*box->document(), selection ? box->textCursor() : QTextCursor(), printer);
}

// --- the clipboard ---

void MainWindow::EditCutCommand() {
  if (currentDoc_) currentDoc_->box->Cut();
}

void MainWindow::EditCopyCommand() {
  if (currentDoc_) currentDoc_->box->copy();
}

void MainWindow::EditPasteCommand() {
  if (currentDoc_) currentDoc_->box->paste();
}

void MainWindow::EditMenuOpen() {
  const bool selected = currentDoc_ && currentDoc_->box->SelLength() > 0;
  MenuEntry("mnuEditCut")->setEnabled(selected);
  MenuEntry("mnuEditCopy")->setEnabled(selected);
  MenuEntry("mnuEditPaste")->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

// --- view ---

void MainWindow::ViewToolbarCommand() {
  mainToolbar_->setVisible(MenuEntry("mnuViewToolbar")->isChecked());
}

void MainWindow::ViewStatusBarCommand() {
  statusBar()->setVisible(MenuEntry("mnuViewStatusBar")->isChecked());
}

void MainWindow::ViewRefreshCommand() {
  if (currentDoc_) currentDoc_->box->Refresh();
}

// --- alignment ---

void MainWindow::AlignCommand(Qt::Alignment alignment) {
  if (!currentDoc_) return;
  platform::TypingBox* box = currentDoc_->box;
  WriteFormat(box->SelAlignment(), alignment, [&] { box->SetSelAlignment(alignment); }, true);
}

// --- the menu lock ---

bool MainWindow::MenuLock() const { return Button("EnableDisable")->isChecked(); }

void MainWindow::ShowMenuLock() {
  const bool locked = MenuLock();
  // Disabling a menu's title also stops its entries' shortcuts; the entries'
  // own states stay as they are.
  MenuEntry("mnuEdit")->setEnabled(!locked);
  MenuEntry("mnuHelp")->setEnabled(!locked);
  Button("EnableDisable")->setIcon(MenuLockPicture(locked));
}

void MainWindow::ToggleMenuLock() {
  FlipButton("EnableDisable");
  ShowMenuLock();
}

// --- help files and pages ---

void MainWindow::OpenHelpFile(const QString& failure) {
  if (services_.shell->OpenFile(helpFile_)) return;
  Message(failure, "File Load Error", MsgIcon::Error);
  FocusDocument();
}

void MainWindow::HelpTutorial1Command() { help_->OpenTutorial1(this); }

void MainWindow::HelpTutorial2Command() {
  if (services_.shell->OpenFile(
          QDir(services_.programFolder).filePath("tutorials/Tutorial 2.qxd")))
    return;
  FocusDocument();
}

void MainWindow::HelpUpgradeCommand() { help_->OpenWebLink(kUpgradePage, this); }

}  // namespace app
