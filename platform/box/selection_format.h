// The format of a text cursor's selection as the frame's controls show and
// set it: font, size, colour, bold, italic and underline of its characters;
// alignment, bullet and indents of its paragraphs.
//
// A read gives no value when the property differs across the selection. With
// nothing selected, a character read gives the format that text written at
// the cursor takes, and a paragraph read the cursor's paragraph; a selection
// of line breaks alone reads the breaks' own format. A character
// write is a format merged into the selection, or with nothing selected into
// the cursor's insertion format; a paragraph write changes every paragraph
// the selection touches.
#pragma once
#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <optional>

namespace platform {

class SelectionFormat {
 public:
  // `kept`: the format the typing box keeps for text written at the cursor,
  // where it keeps one (it then differs from Qt's insertion format).
  // `textColor`: the colour of text that has none of its own.
  SelectionFormat(const QTextCursor& cursor, std::optional<QTextCharFormat> kept,
                  const QColor& textColor);

  std::optional<QString> FontName() const;
  std::optional<double> FontSize() const;
  std::optional<int> Color() const;  // 0xBBGGRR
  std::optional<bool> Bold() const;
  std::optional<bool> Italic() const;
  std::optional<bool> Underline() const;
  // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
  std::optional<Qt::Alignment> Alignment() const;
  std::optional<bool> Bullet() const;
  // Indents in twips.
  std::optional<int> Indent() const;
  std::optional<int> HangingIndent() const;
  std::optional<int> RightIndent() const;

  // Character writes: the format to merge.
  static QTextCharFormat FontNameChange(const QString& family);
  static QTextCharFormat FontSizeChange(double points);
  static QTextCharFormat ColorChange(int bgr);
  static QTextCharFormat BoldChange(bool on);
  static QTextCharFormat ItalicChange(bool on);
  static QTextCharFormat UnderlineChange(bool on);

  // Paragraph writes, through the cursor.
  static void SetAlignment(QTextCursor& cursor, Qt::Alignment alignment);
  static void SetBullet(QTextCursor& cursor, bool on);
  static void SetIndent(QTextCursor& cursor, int twips);
  static void SetHangingIndent(QTextCursor& cursor, int twips);
  static void SetRightIndent(QTextCursor& cursor, int twips);

 private:
  template <typename T, typename Read>
  std::optional<T> CharProperty(Read read) const;
  template <typename T, typename Read>
  std::optional<T> BlockProperty(Read read) const;

  QTextCursor cursor_;
  std::optional<QTextCharFormat> kept_;
  QColor textColor_;
};

}  // namespace platform
