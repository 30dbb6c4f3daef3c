// A readable, exact listing of a document's glyphs and formats, one paragraph
// a line: what rtfdump prints and what the tests compare.
#pragma once
#include <QString>
#include <QTextDocument>

namespace platform {

// Each line: the paragraph's alignment (L C R J), its indents in twips, "bullet"
// when it has one, then the text with a {family size colour flags} mark before
// each change of format; a character format the mark does not name stands in
// it as Qt's property number and value. Printable ASCII stands as itself,
// every other glyph code as \xHH.
QString DumpDocument(const QTextDocument& doc);

// The glyph codes of the document, with 13 10 between paragraphs.
QByteArray GlyphsOf(const QTextDocument& doc);

}  // namespace platform
