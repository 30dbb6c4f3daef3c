// The RTF parser, without Qt: it turns the bytes of a document file into a
// stream of glyph codes, run formats and paragraph ends, with the font and
// colour tables already looked up. The reader hands that stream to a
// QTextDocument; the parser alone can be fuzzed at full speed.
#pragma once
#include <string>
#include <string_view>

namespace platform {

enum class ParaAlign { Left, Center, Right, Justify };

struct ParaProps {
  ParaAlign align = ParaAlign::Left;
  int left_twips = 0;
  int right_twips = 0;
  int first_twips = 0;  // negative for a hanging indent
  bool bullet = false;
};

// Limits every parameter is clamped to.
inline constexpr int kMaxIndentTwips = 31680;  // 22 inches
inline constexpr int kMaxHalfPoints = 3276;
inline constexpr int kDefaultHalfPoints = 24;

// The format of a run of text.
struct RunProps {
  std::u16string family;  // empty: the document's default font
  int half_points = kDefaultHalfPoints;
  int bgr = -1;  // 0xBBGGRR; -1: the automatic colour
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

class RtfSink {
 public:
  virtual ~RtfSink() = default;
  // The format of the glyphs and paragraph marks that follow; sent before the
  // first of them and again whenever it changes.
  virtual void Format(const RunProps& run) = 0;
  // A glyph code 0..255, never 10 or 13 (line breaks arrive as EndParagraph).
  virtual void Glyph(int code) = 0;
  virtual void EndParagraph(const ParaProps& para) = 0;
  // The end of the file; para is the format of the last paragraph when it
  // had no closing mark.
  virtual void Finish(const ParaProps& para) = 0;
};

// True when the bytes start as an RTF file must.
bool LooksLikeRtf(std::string_view bytes);
// Parses a file that LooksLikeRtf. Never fails: what cannot be read is skipped.
void ParseRtf(std::string_view bytes, RtfSink& sink);

}  // namespace platform
