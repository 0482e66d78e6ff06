#include "common/photo/photo_caption_painter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace orvane::common::inline photo {

namespace {

// The longest start of `text` (in whole characters) no wider than `width`.
QString cutToWidth(const QString& text, const QFontMetricsF& metrics, double width) {
  int low = 0;
  int high = static_cast<int>(text.size());
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (metrics.horizontalAdvance(text.left(middle)) <= width) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  // Never leave half of a surrogate pair at the cut.
  if (low > 0 && text.at(low - 1).isHighSurrogate()) --low;
  return text.left(low);
}

std::vector<CaptionLine> layoutLines(const std::vector<std::string>& lines, double fontSize, double maxWidth,
                                     const std::optional<QString>& ellipsis) {
  std::vector<CaptionLine> laid;
  laid.reserve(lines.size());
  for (const std::string& line : lines) {
    laid.push_back(captionLinePainter(QString::fromStdString(line), fontSize, maxWidth, ellipsis));
  }
  return laid;
}

}  // namespace

CaptionLine captionLinePainter(const QString& text, double fontSize, double maxWidth,
                               const std::optional<QString>& ellipsis) {
  QFont font;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize))));
  font.setWeight(QFont::DemiBold);
  const QFontMetricsF metrics(font);
  const double width = std::max(0.0, maxWidth);
  QString shown = text;
  if (metrics.horizontalAdvance(text) > width) {
    shown = ellipsis ? cutToWidth(text, metrics, width - metrics.horizontalAdvance(*ellipsis)) + *ellipsis
                     : cutToWidth(text, metrics, width);
  }
  return {shown, font, QSizeF(std::min(metrics.horizontalAdvance(shown), width), metrics.height())};
}

std::vector<QPointF> layoutCaptionColumn(QPainter& painter, const std::vector<CaptionLine>& lines, bool rightAligned,
                                         double x, double edgeMargin, double height) {
  std::vector<QPointF> tops;
  if (lines.empty()) return tops;
  double total = 0;
  for (const CaptionLine& line : lines) total += line.size.height();
  const double gap = lines.size() > 1 ? (height - 2 * edgeMargin - total) / static_cast<double>(lines.size() - 1) : 0;
  double top = lines.size() == 1 ? (height - lines.front().size.height()) / 2 : edgeMargin;
  painter.save();
  painter.setPen(Qt::white);
  for (const CaptionLine& line : lines) {
    const QPointF at(rightAligned ? x - line.size.width() : x, top);
    painter.setFont(line.font);
    painter.drawText(QRectF(at, line.size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line.text);
    tops.push_back(at);
    top += line.size.height() + gap;
  }
  painter.restore();
  return tops;
}

void PhotoCaptionPainter::paint(QPainter& painter, const QSizeF& size) const {
  if (isPhotoCaptionEmpty(caption)) return;
  const double w = size.width();
  const double u = referenceSize.value_or(w) / 400;
  painter.fillRect(QRectF(QPointF(0, 0), size), background);
  const double fontSize = 12 * u;
  const double margin = 14 * u;
  const double rightLimit = 0.5 * w - margin - 4 * u;
  const std::vector<CaptionLine> right = layoutLines(caption.rightLines, fontSize, rightLimit, QString::fromUtf8("…"));
  double widestRight = 0;
  for (const CaptionLine& line : right) widestRight = std::max(widestRight, line.size.width());
  // The left column may use the room that short right lines leave.
  const double leftLimit = std::max(rightLimit, w - 2 * margin - widestRight - 12 * u);
  const std::vector<CaptionLine> left = layoutLines(caption.leftLines, fontSize, leftLimit, std::nullopt);
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  layoutCaptionColumn(painter, left, false, margin, 10 * u, size.height());
  layoutCaptionColumn(painter, right, true, w - margin, 10 * u, size.height());
  painter.restore();
}

}  // namespace orvane::common::photo
