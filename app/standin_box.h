// A rich-text box with the typing box's API, for builds without it. Keys go
// into the text unchanged.
#pragma once
#include <QTextEdit>
#include <optional>

#include "engine/core/edit_box.h"
#include "engine/core/engine.h"

namespace app {

class StandInBox : public QTextEdit, public engine::EditBox {
  Q_OBJECT
 public:
  explicit StandInBox(QWidget* parent = nullptr);
  void AttachEngine(engine::Engine*, engine::BoxKind) {}

  std::int32_t Len() const override;
  int ReadBefore(std::int32_t pos, int n, engine::GlyphCode* out) const override;
  std::int32_t SelStart() const override;
  void SetSelStart(std::int32_t pos) override;
  void SetSelLength(std::int32_t n) override;
  void SetSelText(std::span<const engine::GlyphCode> codes) override;
  void Refresh() override { viewport()->update(); }

  std::optional<QString> SelFontName() const;
  void SetSelFontName(const QString& name);
  std::optional<double> SelFontSize() const;
  void SetSelFontSize(double points);
  std::optional<int> SelColor() const;
  void SetSelColor(int bgr);
  std::int32_t SelLength() const;
  void SetSelIndent(int twips);
  void SetSelRightIndent(int twips);

 signals:
  void Changed();  // the text changed; a format write alone raises none
  void Clicked();
  void GotFocus();

 private:
  void MergeSel(const QTextCharFormat& format);
  void MergeBlock(const QTextBlockFormat& format);
  bool formatting_ = false;  // a format write is no text change
};

}  // namespace app
