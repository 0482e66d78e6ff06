/*
 * Strokes every polyline of a group twice, a wide dark halo under a thinner coloured line, then
 * tags the group with its glyph. Groups are painted in order, so a later group's lines can cover
 * an earlier group's glyph. The glyph's place is worked out from the same points and the canvas
 * size; without a place, the group keeps its lines and gets no tag.
 */
#include "common/widgets/painters/labelled_path_overlay_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/widgets/painters/canvas_painting.h"
#include "common/widgets/painters/core/labelled_path_glyph.h"

namespace orvane::common::inline widgets {
namespace {

QPen roundPen(const QColor& colour, double width) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

void paintGlyph(QPainter& painter, const LabelledPathGroup& group, QSizeF size, Qt::LayoutDirection direction) {
  std::vector<std::vector<PlanePoint>> lines;
  lines.reserve(group.polylines.size());
  for (const auto& line : group.polylines) {
    std::vector<PlanePoint>& points = lines.emplace_back();
    for (const QPointF& p : line) points.push_back({p.x(), p.y()});
  }
  const std::optional<PlanePoint> at = labelledPathGlyphPosition(lines, size.width(), size.height());
  if (!at) return;
  const char32_t codePoint = group.glyph.codePoint;
  // Going through UCS-4 lets code points above 0xFFFF become a surrogate pair, which a single
  // QChar cannot hold.
  const QString text = QString::fromUcs4(&codePoint, 1);
  QFont font(pathGlyphFamily(group.glyph));
  font.setPixelSize(16);
  const QFontMetricsF metrics(font);
  // Line height 1.0: the box is the font size high.
  const double width = metrics.horizontalAdvance(text);
  const double height = 16;
  const QPointF topLeft(at->x - width / 2, at->y - height / 2);
  // Centres the font's ascent and descent in the 16-pixel box. With an ascent of 15 and a descent
  // of 4, the text moves up by 1.5 and the baseline lies 13.5 below the top.
  const QPointF baseline(topLeft.x(), topLeft.y() + (height - metrics.height()) / 2 + metrics.ascent());
  QPainterPath shape;
  shape.addText(baseline, font, text);
  // The shadow: black at 0.867, blur radius 3 (a sigma of 3 / √3 + 0.5).
  paintBlurredPath(painter, shape, QColor(0, 0, 0, qRound(255 * 0.867)), 3 / std::sqrt(3.0) + 0.5);
  painter.save();
  painter.setLayoutDirection(direction);
  painter.setFont(font);
  painter.setPen(group.colour);
  painter.drawText(baseline, text);
  painter.restore();
}

}  // namespace

QString pathGlyphFamily(const PathIconGlyph& glyph) {
  if (glyph.fontPackage) return QStringLiteral("packages/") + *glyph.fontPackage + QStringLiteral("/") + glyph.fontFamily;
  return glyph.fontFamily;
}

void LabelledPathOverlayPainter::paint(QPainter& painter, QSizeF size) const {
  if (!groups || groups->empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(QRectF(QPointF(0, 0), size));
  // At 5 wide under a line of 3, the halo shows 1 pixel on either side.
  const QPen halo = roundPen(QColor(0, 0, 0, qRound(255 * 0.45)), 5);
  for (const LabelledPathGroup& group : *groups) {
    QColor colour = group.colour;
    // This replaces the alpha the group's colour came with; the glyph is painted with the colour
    // unchanged.
    colour.setAlphaF(0.95f);
    const QPen line = roundPen(colour, 3);
    for (const auto& points : group.polylines) {
      // An empty polyline has no front() to start a path from.
      if (points.empty()) continue;
      QPainterPath path(points.front());
      for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
      // Halo and line go down together for each polyline, so where two cross, the later halo
      // separates the later line from the earlier one.
      painter.strokePath(path, halo);
      painter.strokePath(path, line);
    }
    paintGlyph(painter, group, size, textDirection);
  }
  painter.restore();
}

}  // namespace orvane::common::widgets
