#include "doc_dump.h"

#include <QDebug>
#include <QTextBlock>
#include <QTextFragment>

#include "platform/text_format.h"

namespace platform {
namespace {

// The properties the mark shows by name; Qt keeps an underline as its style.
bool Named(int property) {
  switch (property) {
    case QTextFormat::FontFamilies:
    case QTextFormat::FontPointSize:
    case QTextFormat::ForegroundBrush:
    case QTextFormat::FontWeight:
    case QTextFormat::FontItalic:
    case QTextFormat::FontUnderline:
    case QTextFormat::TextUnderlineStyle:
      return true;
    default:
      return false;
  }
}

// Every other property the format holds, by Qt's number, so that a format
// the program starts to use shows here without a word added, and a file
// that loses it fails the round trip. Qt reads a property it does not hold
// as its type's zero value, so such a value counts as not held.
QString OtherProperties(const QTextCharFormat& f) {
  QString out;
  const QMap<int, QVariant> properties = f.properties();
  for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
    const QVariant& v = it.value();
    if (Named(it.key()) || v == QVariant(v.metaType())) continue;
    QString value;
    QDebug(&value).noquote().nospace() << v;
    out += QStringLiteral(" 0x%1=%2").arg(it.key(), 0, 16).arg(value);
  }
  return out;
}

QString FormatMark(const QTextCharFormat& f) {
  const QString family = FamilyOf(f);
  QString color = QStringLiteral("auto");
  if (f.foreground().style() != Qt::NoBrush) {
    color = QStringLiteral("%1").arg(BgrOf(f.foreground().color()), 6, 16, QLatin1Char('0'));
  }
  QString flags;
  if (f.fontWeight() >= QFont::Bold) flags += QStringLiteral(" b");
  if (f.fontItalic()) flags += QStringLiteral(" i");
  if (f.fontUnderline()) flags += QStringLiteral(" u");
  flags += OtherProperties(f);
  return QStringLiteral("{%1 %2 %3%4}")
      .arg(family.isEmpty() ? QStringLiteral("-") : family)
      .arg(f.fontPointSize())
      .arg(color, flags);
}

QChar AlignLetter(Qt::Alignment a) {
  const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
  if (h & Qt::AlignHCenter) return QLatin1Char('C');
  if ((h & Qt::AlignJustify) == Qt::AlignJustify) return QLatin1Char('J');
  if (h & Qt::AlignRight) return QLatin1Char('R');
  return QLatin1Char('L');
}

}  // namespace

QString DumpDocument(const QTextDocument& doc) {
  QString out;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const QTextBlockFormat bf = block.blockFormat();
    out += QStringLiteral("%1 li=%2 ri=%3 fi=%4%5 |")
               .arg(AlignLetter(bf.alignment()))
               .arg(TwipsFromDocUnits(bf.leftMargin()))
               .arg(TwipsFromDocUnits(bf.rightMargin()))
               .arg(FirstLineTwips(bf))
               .arg(HasBullet(block) ? QStringLiteral(" bullet") : QString());
    QString mark;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QString m = FormatMark(fragment.charFormat());
      if (m != mark) out += m;
      mark = m;
      for (QChar c : fragment.text()) {
        const int g = GlyphOf(c);
        if (g >= 0x20 && g < 0x7F && g != '\\' && g != '{' && g != '}') {
          out += QChar(g);
        } else {
          out += QStringLiteral("\\x%1").arg(g < 0 ? c.unicode() : g, 2, 16, QLatin1Char('0'));
        }
      }
    }
    out += QLatin1Char('\n');
  }
  return out;
}

QByteArray GlyphsOf(const QTextDocument& doc) {
  QByteArray out;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    if (block != doc.begin()) out += "\r\n";
    for (QChar c : block.text()) out += static_cast<char>(GlyphOf(c));
  }
  return out;
}

}  // namespace platform
