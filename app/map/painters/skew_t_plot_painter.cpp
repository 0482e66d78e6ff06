/*
 * Paints a temperature sounding diagram from back to front: reference curves and isotherms, energy
 * areas, cloud bars, the two profiles, the parcel path and the selected level. Helper functions
 * turn the scale member into points in plot coordinates, and the code here adds the pens, dashes
 * and colours. Everything is clipped to the plot rectangle, so lines may be laid out beyond it.
 */
#include "map/painters/skew_t_plot_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "map/painters/core/line_dashes.h"
#include "map/painters/sounding_colors.h"

namespace orvane::map {

using common::PlanePoint;

namespace {

QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(colour.alphaF() * opacity);
  return colour;
}

// Each piece becomes a path of its own, so a break between pieces stays a gap instead of being
// bridged. Empty pieces are skipped because front() needs a point.
void strokePieces(QPainter& painter, const std::vector<std::vector<PlanePoint>>& pieces, const QPen& pen) {
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  for (const auto& piece : pieces) {
    if (piece.empty()) continue;
    QPainterPath path(QPointF(piece.front().x, piece.front().y));
    for (std::size_t i = 1; i < piece.size(); ++i) path.lineTo(piece[i].x, piece[i].y);
    painter.drawPath(path);
  }
}

QPolygonF polygonOf(const std::vector<PlanePoint>& points) {
  QPolygonF polygon;
  for (const PlanePoint& p : points) polygon << QPointF(p.x, p.y);
  return polygon;
}

}  // namespace

// Draws each dash as a solid line, so dash and gap are plain lengths and not multiples of the pen
// width as in a Qt dash pattern; there, 2 and 4 with a 0.7 pen would give 1.4 and 2.8. The pattern
// starts anew with each contour.
void drawDashedPath(QPainter& painter, const std::vector<std::vector<PlanePoint>>& path, const QPen& pen, double dash,
                    double gap) {
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  for (const auto& contour : path) {
    if (contour.empty()) continue;
    for (const DashPiece& piece : polylineDashes(contour, dash, gap)) {
      painter.drawLine(QPointF(piece.from.x, piece.from.y), QPointF(piece.to.x, piece.to.y));
    }
  }
}

void SkewTPlotPainter::drawReferenceCurve(QPainter& painter, const std::vector<SoundingPoint>& curve,
                                          const QColor& colour, bool dashed) const {
  const QPen pen(withOpacity(colour, 0.35), 0.7);
  const auto pieces = soundingCurvePieces(scale, curve);
  if (dashed) {
    drawDashedPath(painter, pieces, pen, 2, 4);
  } else {
    strokePieces(painter, pieces, pen);
  }
}

void SkewTPlotPainter::paint(QPainter& painter, QSizeF) const {
  const common::ThemePalette& palette = common::currentPalette();
  const QPen basePen(common::toQColor(palette.dimText.withOpacity(0.25)), 0.75);
  const PlotRect& r = scale.plotRect();
  const QRectF plot(QPointF(r.left, r.top), QPointF(r.right, r.bottom));

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // This replaces the caller's clip until the last restore brings it back.
  painter.setClipRect(plot);
  if (scale.skew()) {
    for (const auto& curve : dryAdiabatCurves(scale)) drawReferenceCurve(painter, curve, soundingDryAdiabatColor());
    for (const auto& curve : moistAdiabats) drawReferenceCurve(painter, curve, soundingMoistAdiabatColor());
    for (const auto& curve : mixingRatioCurves(scale)) drawReferenceCurve(painter, curve, soundingDewPointColor(), true);
  }
  // With skew an isotherm's x changes with height, so one that starts outside the bottom edge can
  // still cross the plot higher up. The range is therefore wide, 27 lines from -160 to 100, and
  // the clip cuts off what lies outside.
  for (int t = -160; t <= 100; t += 10) {
    painter.setPen(t == 0 ? QPen(QColor(0x03, 0xA9, 0xF4), 1.3) : basePen);
    painter.drawLine(QPointF(scale.temperatureX(t, r.bottom), r.bottom), QPointF(scale.temperatureX(t, r.top), r.top));
  }

  for (const EnergySegment& segment : scale.energySegments()) {
    const auto quad = energySegmentQuad(scale, segment);
    if (!quad) continue;
    const QColor colour = segment.inhibition ? soundingCinColor() : soundingCapeColor();
    const QPolygonF polygon = polygonOf(*quad);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(colour, 0.27));
    painter.drawPolygon(polygon);
    painter.setPen(QPen(withOpacity(colour, 0.8), 0.8));
    // Only the sides from corner 0 to 1 and from 3 to 2 are outlined; a segment that adjoins
    // another along the remaining sides shows no line between them.
    painter.drawLine(polygon[0], polygon[1]);
    painter.drawLine(polygon[3], polygon[2]);
    if (energySegmentHatched(segment)) {
      painter.save();
      QPainterPath clip;
      clip.addPolygon(polygon);
      clip.closeSubpath();
      // The hatch lines span the whole bounding box, so the clip trims them to the polygon.
      // Intersecting keeps the plot clip in force too, and the restore below drops only the
      // polygon's part.
      painter.setClipPath(clip, Qt::IntersectClip);
      const QRectF box = polygon.boundingRect();
      painter.setPen(QPen(withOpacity(colour, 0.65), 0.8));
      for (const auto& [from, to] : hatchLines(box.left(), box.top(), box.right(), box.bottom())) {
        painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
      }
      painter.restore();
    }
  }

  painter.setPen(Qt::NoPen);
  painter.setBrush(common::toQColor(palette.dimText.withOpacity(0.6)));
  for (const SoundingCloudBar& bar : soundingCloudBars(scale)) {
    painter.drawRect(QRectF(QPointF(bar.left, bar.top), QPointF(bar.right, bar.bottom)));
  }

  const QColor temperature = soundingTemperatureColor();
  const QColor dewPoint = soundingDewPointColor();
  const auto temperaturePieces = soundingProfilePieces(scale, false);
  const auto dewPointPieces = soundingProfilePieces(scale, true);
  strokePieces(painter, temperaturePieces, QPen(temperature, 2.0));
  // strokePieces leaves its pen set and the brush off, so both are set again for the dots. The
  // dots also show a piece of a single point, for which the stroked path has no segment.
  painter.setPen(Qt::NoPen);
  painter.setBrush(temperature);
  for (const auto& piece : temperaturePieces)
    for (const PlanePoint& p : piece) painter.drawEllipse(QPointF(p.x, p.y), 2, 2);
  drawDashedPath(painter, dewPointPieces, QPen(dewPoint, 2.0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(dewPoint);
  for (const auto& piece : dewPointPieces)
    for (const PlanePoint& p : piece) painter.drawEllipse(QPointF(p.x, p.y), 2, 2);

  if (!scale.parcelPath().empty()) {
    // The parcel path is a single contour, wrapped in a list to suit drawDashedPath; its pattern
    // repeats every 11 units, 7 drawn and 4 left out.
    drawDashedPath(painter, {soundingParcelPoints(scale)}, QPen(soundingParcelColor(), 2.2), 7, 4);
  }

  if (selectedHeight) {
    // No level is drawn when no height is selected or the lookup finds nothing for it. The dew
    // point can be missing at a found level, and then only the temperature dot appears on the
    // line.
    if (const auto selection = soundingSelection(scale, *selectedHeight)) {
      const QColor accent = common::toQColor(palette.accent);
      painter.setPen(QPen(accent, 1.0));
      painter.drawLine(QPointF(r.left, selection->y), QPointF(r.right, selection->y));
      painter.setPen(Qt::NoPen);
      painter.setBrush(accent);
      painter.drawEllipse(QPointF(selection->temperatureX, selection->y), 4, 4);
      if (selection->dewPointX) painter.drawEllipse(QPointF(*selection->dewPointX, selection->y), 4, 4);
    }
  }
  painter.restore();
}

}  // namespace orvane::map
