// libFuzzer target for the RTF parser alone, without Qt: tens of thousands of
// runs a second. Besides crashes and hangs it checks what the parser promises
// the document builder.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/rtf/rtf_parser.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckPara(const platform::ParaProps& p) {
  for (int twips : {p.left_twips, p.right_twips, p.first_twips}) {
    Check(twips >= -platform::kMaxIndentTwips && twips <= platform::kMaxIndentTwips);
  }
}

class CheckingSink : public platform::RtfSink {
 public:
  void Format(const platform::RunProps& run) override {
    Check(run.half_points >= 1 && run.half_points <= platform::kMaxHalfPoints);
    Check(run.bgr >= -1 && run.bgr <= 0xFFFFFF);
    have_format_ = true;
  }
  void Glyph(int code) override {
    Check(code >= 0 && code <= 255 && code != 10 && code != 13);
    Check(have_format_ && !finished_);
  }
  void EndParagraph(const platform::ParaProps& para) override {
    CheckPara(para);
    Check(have_format_ && !finished_);
  }
  void Finish(const platform::ParaProps& para) override {
    CheckPara(para);
    Check(!finished_);
    finished_ = true;
  }
  bool finished() const { return finished_; }

 private:
  bool have_format_ = false;
  bool finished_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!platform::LooksLikeRtf(bytes)) return 0;
  CheckingSink sink;
  platform::ParseRtf(bytes, sink);
  Check(sink.finished());
  return 0;
}
