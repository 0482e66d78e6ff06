#pragma once

#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <optional>

#include "map/caption/core/view_caption.h"

class QPainter;

namespace orvane::map {

// A caption text laid out as the caption draws it: its spans in their sizes,
// weights and colours, line height 1.2 x the largest size, left to right, at
// most 2 lines; a text that needs more is cut and ends in "…". Without a
// maximum width it stays on one line.
class CaptionTextLayout {
 public:
  CaptionTextLayout(const CaptionText& text, std::optional<double> maxWidth);

  CaptionTextSize size() const { return size_; }
  int lineCount() const { return layout_ ? layout_->lineCount() : 0; }
  // The text as shown, "…" included when it was cut.
  const QString& shownText() const { return shown_; }
  void draw(QPainter& painter, QPointF topLeft) const;

  // The measurer the caption layouts take.
  static CaptionTextSize measure(const CaptionText& text, std::optional<double> maxWidth);

 private:
  bool layOut(const QString& text, std::optional<double> maxWidth);

  CaptionText spans_;
  QString shown_;
  std::unique_ptr<QTextLayout> layout_;
  double lineHeight_ = 0;
  CaptionTextSize size_{};
};

}  // namespace orvane::map
