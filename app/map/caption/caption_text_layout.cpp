/*
 * Lays out a text made of several styled spans and shortens it until it fits. Each attempt goes
 * through layOut, which replaces the shown text, the layout and the size together, so the object
 * always describes the last attempt. measure runs the same code as drawing does, which keeps
 * measured and drawn sizes equal.
 */
#include "map/caption/caption_text_layout.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orvane::map {
namespace {

constexpr int kMaxLines = 2;
const QString kEllipsis = QStringLiteral("\u2026");

QFont spanFont(const CaptionTextSpan& span) {
  QFont font;
  // Rounded to whole pixels and kept at 1 or more, as Qt takes no pixel size of 0: 12.5 becomes
  // 13.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(span.size))));
  font.setWeight(static_cast<QFont::Weight>(span.weight));
  return font;
}

}  // namespace

CaptionTextLayout::CaptionTextLayout(const CaptionText& text, std::optional<double> maxWidth) : spans_(text) {
  double largest = 0;
  QString full;
  for (const auto& span : spans_) {
    full += QString::fromStdString(span.text);
    largest = std::max(largest, span.size);
  }
  lineHeight_ = 1.2 * largest;
  if (layOut(full, maxWidth)) return;
  // Too long for two lines: the longest start that fits with the ellipsis.
  int low = 0;
  int high = static_cast<int>(full.size());
  // Binary search over the number of characters kept. Rounding the middle up matters: with low 4
  // and high 5 it tries 5, whereas rounding down would try 4 for ever.
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (layOut(full.left(middle).trimmed() + kEllipsis, maxWidth)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  // The last attempt may have been one that did not fit, so the found length is laid out once
  // more. At 0 only the ellipsis remains.
  layOut(full.left(low).trimmed() + kEllipsis, maxWidth);
}

bool CaptionTextLayout::layOut(const QString& text, std::optional<double> maxWidth) {
  shown_ = text;
  layout_ = std::make_unique<QTextLayout>(text, spans_.empty() ? QFont() : spanFont(spans_.front()));
  QList<QTextLayout::FormatRange> formats;
  int start = 0;
  for (const auto& span : spans_) {
    const int length = static_cast<int>(QString::fromStdString(span.text).size());
    // Clips the span to the shown text. Spans of 6 and 10 characters cut to 9 plus the ellipsis
    // give ranges of 6 and 4; a span wholly past the end gets none.
    const int shownLength = std::min(length, static_cast<int>(text.size()) - start);
    if (shownLength > 0) {
      QTextCharFormat format;
      format.setFont(spanFont(span));
      format.setForeground(QColor::fromRgba(span.colour));
      formats.append({start, shownLength, format});
    }
    start += length;
  }
  // The ellipsis takes the look of the span it cuts.
  if (start < text.size() && !formats.isEmpty()) {
    QTextLayout::FormatRange last = formats.back();
    last.start = static_cast<int>(text.size()) - 1;
    last.length = 1;
    formats.append(last);
  }
  layout_->setFormats(formats);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setWrapMode(maxWidth ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout_->setTextOption(option);
  double y = 0;
  double width = 0;
  layout_->beginLayout();
  while (true) {
    QTextLine line = layout_->createLine();
    if (!line.isValid()) break;
    // Without a limit the line still needs a width before it lays out.
    line.setLineWidth(maxWidth ? std::max(0.0, *maxWidth) : 1e6);
    line.setPosition(QPointF(0, y + (lineHeight_ - line.height()) / 2));
    y += lineHeight_;
    width = std::max(width, line.naturalTextWidth());
  }
  layout_->endLayout();
  size_ = {maxWidth ? std::min(width, std::max(0.0, *maxWidth)) : width, y};
  return layout_->lineCount() <= kMaxLines || !maxWidth;
}

void CaptionTextLayout::draw(QPainter& painter, QPointF topLeft) const {
  if (layout_) layout_->draw(&painter, topLeft);
}

CaptionTextSize CaptionTextLayout::measure(const CaptionText& text, std::optional<double> maxWidth) {
  return CaptionTextLayout(text, maxWidth).size();
}

}  // namespace orvane::map
