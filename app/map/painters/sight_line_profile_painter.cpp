/*
 * Paints an elevation profile as a filled ground curve with a straight line over it, a height mark
 * and a badge at each end, and an optional highlighted sample. paint builds one plot from the
 * profile and the canvas size, and the later steps map their positions through it, which keeps the
 * parts aligned. The order of the steps is the stacking order: the badges cover the ends of the
 * line, and the highlight comes last.
 */
#include "map/painters/sight_line_profile_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "platform/ui/material_icons.h"

namespace orvane::map {

namespace {

// Multiplies the colour's own alpha instead of replacing it: alpha 0.5 with opacity 0.5 gives
// 0.25.
QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(colour.alphaF() * opacity);
  return colour;
}

void paintHeightMark(QPainter& painter, const SightLinePlot& plot, double yA, double yB, const QString& label,
                     bool rightSide, const QColor& text) {
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setWeight(QFont::Bold);
  const QFontMetricsF metrics(font);
  // The label is elided and measured before the layout is made, because the layout needs its final
  // width and height.
  const QString shown = metrics.elidedText(label, Qt::ElideRight, heightMarkLabelMaxWidth(plot));
  const double labelWidth = metrics.horizontalAdvance(shown);
  const auto mark = heightMarkLayout(plot, yA, yB, rightSide, labelWidth, metrics.height());
  // Without a layout nothing is drawn; a mark without showLabel still keeps its line and both
  // ticks.
  if (!mark) return;
  painter.setPen(QPen(withOpacity(text, 0.5), 1.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(mark->x, mark->yLow), QPointF(mark->x, mark->yHigh));
  painter.drawLine(QPointF(mark->x - 4, mark->yB), QPointF(mark->x + 4, mark->yB));
  painter.drawLine(QPointF(mark->x - 4, mark->yA), QPointF(mark->x + 4, mark->yA));
  if (!mark->showLabel) return;
  painter.setFont(font);
  painter.setPen(text);
  // The rectangle is 1 px wider than the measured text, a reserve against rounding at the last
  // glyph.
  painter.drawText(QRectF(mark->labelTopLeft.x, mark->labelTopLeft.y, labelWidth + 1, metrics.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

void paintProfileBadge(QPainter& painter, QPointF centre, std::string_view icon, const QColor& colour,
                       const QColor& surface) {
  painter.setPen(Qt::NoPen);
  // The nearly opaque disc hides what was drawn under the badge, so the ring and the icon stand on
  // an even ground.
  painter.setBrush(withOpacity(surface, 0.94));
  painter.drawEllipse(centre, 11, 11);
  painter.setPen(QPen(colour, 1.8));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 11, 11);
  platform::ui::paintMaterialIcon(painter, QRectF(centre.x() - 11, centre.y() - 11, 22, 22), icon, colour, 15);
}

}  // namespace

void SightLineProfilePainter::paint(QPainter& painter, QSizeF size) const {
  const auto& points = profile.points;
  // This also guards front() and back() below, which need at least one sample.
  if (points.empty()) return;
  const common::ThemePalette& palette = common::currentPalette();
  const QColor accent = common::toQColor(palette.accent);
  const QColor good = common::toQColor(palette.statusGood);
  const QColor surface = common::toQColor(palette.surface);
  const QColor text = common::toQColor(palette.text);
  const SightLinePlot plot = sightLinePlot(profile, size.width(), size.height());

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath ground;
  for (std::size_t j = 0; j < points.size(); ++j) {
    const QPointF p(sightLineSampleX(profile, plot, j), plot.y(points[j].elevation));
    if (j == 0) ground.moveTo(p); else ground.lineTo(p);
  }
  // The fill closes a copy along the plot's bottom; the ground path stays open, so its stroke gets
  // no edges at the sides or the bottom.
  QPainterPath fill = ground;
  fill.lineTo(plot.right, plot.bottom);
  fill.lineTo(plot.left, plot.bottom);
  fill.closeSubpath();
  painter.fillPath(fill, common::toQColor(palette.accentSoft.withOpacity(0.45)));
  painter.strokePath(ground, QPen(accent, 2.0));

  const QPointF eye(plot.left, plot.y(profile.cameraElevation));
  const QPointF scene(plot.right, plot.y(profile.sceneElevation));
  painter.setPen(QPen(good, 2.0, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(eye, scene);

  // Each mark runs from an end of the sight line to the ground there, taken from the first sample
  // on the left and the last on the right.
  paintHeightMark(painter, plot, eye.y(), plot.y(points.front().elevation), leftLabel, false, text);
  paintHeightMark(painter, plot, scene.y(), plot.y(points.back().elevation), rightLabel, true, text);

  paintProfileBadge(painter, eye, "photo_camera_outlined", accent, surface);
  paintProfileBadge(painter, scene, "landscape_outlined", good, surface);

  // An index past the end draws no highlight: with 5 points, 4 is the last one that does.
  if (highlightIndex && *highlightIndex < points.size()) {
    const double x = sightLineSampleX(profile, plot, *highlightIndex);
    painter.setPen(QPen(withOpacity(text, 0.34), 1.0));
    painter.drawLine(QPointF(x, plot.top), QPointF(x, plot.bottom));
    const QPointF dot(x, plot.y(points[*highlightIndex].elevation));
    painter.setPen(Qt::NoPen);
    painter.setBrush(surface);
    // The surface disc of radius 5 leaves a 1-px ring around the accent dot of radius 4, which
    // sets it off from the curve.
    painter.drawEllipse(dot, 5, 5);
    painter.setBrush(accent);
    painter.drawEllipse(dot, 4, 4);
  }
  painter.restore();
}

}  // namespace orvane::map
