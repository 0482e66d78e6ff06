/*
 * Paints a sounding diagram into the plot rectangle of a layout worked out beforehand. Geometry
 * helpers turn pressures, temperatures and heights into points, and this code picks colours, pens
 * and stacking order. Background lines go down first, then energy bands, cloud bars, profiles, the
 * parcel path and finally the picked height, so later layers cover earlier ones. The painter's pen
 * and brush are shared by all steps, so each step sets what it needs before drawing.
 */
#include "map/painters/sounding_chart_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "map/painters/core/line_dashes.h"

namespace orvane::map {

using common::PlanePoint;

namespace {

// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 with opacity
// 0.8 ends at 0.4.
QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(colour.alphaF() * opacity);
  return colour;
}

// Undoes the sRGB gamma for one 0–255 channel, giving 0–1. Near black the curve is a straight
// line, above that a power function.
double channelLinear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Charts switch to their lighter colours when the text colour is light.
bool isDarkPalette(const common::ThemePalette& palette) {
  // The weights add up to 1, so white text gives 1 and black text 0. Since the channels are
  // linear, the switch lies well above middle grey: 187 in all three channels gives about 0.497
  // and counts as a light theme, 188 gives about 0.503 and counts as dark.
  const QColor text = common::toQColor(palette.text);
  const double luminance = 0.2126 * channelLinear(text.red()) + 0.7152 * channelLinear(text.green()) +
                           0.0722 * channelLinear(text.blue());
  return luminance > 0.5;
}

// The constants carry no alpha byte. QColor::fromRgb ignores alpha and yields an opaque colour,
// where fromRgba would make them fully transparent.
QColor pick(bool dark, QRgb onDark, QRgb onLight) { return QColor::fromRgb(dark ? onDark : onLight); }

// Strokes each piece on its own, so the break between two pieces stays open. Leaves the painter
// with this pen and no brush, which callers must replace before they fill anything.
void strokePieces(QPainter& painter, const std::vector<std::vector<PlanePoint>>& pieces, const QPen& pen,
                  std::optional<std::pair<double, double>> dashGap) {
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  for (const auto& piece : pieces) {
    // front() on an empty piece would be undefined behaviour.
    if (piece.empty()) continue;
    if (dashGap) {
      // Dash lengths are given in plot units here, while a QPen dash pattern would scale with the
      // pen width.
      for (const DashPiece& dash : polylineDashes(piece, dashGap->first, dashGap->second)) {
        painter.drawLine(QPointF(dash.from.x, dash.from.y), QPointF(dash.to.x, dash.to.y));
      }
      continue;
    }
    QPainterPath path(QPointF(piece.front().x, piece.front().y));
    for (std::size_t i = 1; i < piece.size(); ++i) path.lineTo(piece[i].x, piece[i].y);
    painter.drawPath(path);
  }
}

void drawSoundingCurve(QPainter& painter, const SoundingChartLayout& layout, const std::vector<SoundingPoint>& points,
                       const QColor& colour, bool dashed) {
  strokePieces(painter, soundingCurvePieces(layout, points), QPen(withOpacity(colour, 0.35), 0.7),
               dashed ? std::optional(std::pair(2.0, 4.0)) : std::nullopt);
}

QPolygonF polygonOf(const std::vector<PlanePoint>& points) {
  QPolygonF polygon;
  for (const PlanePoint& p : points) polygon << QPointF(p.x, p.y);
  return polygon;
}

}  // namespace

// The size goes unused because the layout already holds the plot's edges.
void SoundingChartPainter::paint(QPainter& painter, QSizeF) const {
  const common::ThemePalette& palette = common::currentPalette();
  const bool dark = isDarkPalette(palette);
  const QPen basePen(common::toQColor(palette.dimText.withOpacity(0.25)), 0.75);
  const QRectF plot(QPointF(layout.left, layout.top), QPointF(layout.right, layout.bottom));

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(plot);
  if (layout.skewT) {
    for (const auto& curve : dryAdiabatCurves(layout)) {
      drawSoundingCurve(painter, layout, curve, pick(dark, 0xFFB74D, 0xD84315), false);
    }
    for (const auto& curve : moistAdiabats) {
      drawSoundingCurve(painter, layout, curve, pick(dark, 0x81D4FA, 0x1565C0), false);
    }
    for (const auto& curve : mixingRatioCurves(layout)) {
      drawSoundingCurve(painter, layout, curve, pick(dark, 0x64FFDA, 0x00796B), true);
    }
  }
  // The range is wider than the plot may show and the clip cuts off the rest. Each isotherm is a
  // straight line between its x at the bottom and its x at the top, which gives the slant in
  // Skew-T mode. 0° stands out in blue at 1.3 px.
  for (int t = -160; t <= 100; t += 10) {
    painter.setPen(t == 0 ? QPen(QColor(0x03, 0xA9, 0xF4), 1.3) : basePen);
    painter.drawLine(QPointF(skewedTemperatureX(layout, t, layout.bottom), layout.bottom),
                     QPointF(skewedTemperatureX(layout, t, layout.top), layout.top));
  }
  painter.restore();

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(plot);
  for (const SoundingEnergyBand& band : energyBands) {
    const auto quad = energyBandQuad(layout, band);
    if (!quad) continue;
    const QColor colour =
        band.inhibition ? pick(dark, 0x81D4FA, 0x1976D2) : pick(dark, 0xFFB74D, 0xE64A19);
    const QPolygonF polygon = polygonOf(*quad);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(colour, 0.27));
    painter.drawPolygon(polygon);
    painter.setPen(QPen(withOpacity(colour, 0.8), 0.8));
    // Only edges 0–1 and 3–2 are stroked; the other two sides stay without a line, so neighbouring
    // bands are not ruled off from each other there.
    painter.drawLine(polygon[0], polygon[1]);
    painter.drawLine(polygon[3], polygon[2]);
    if (energyBandHatched(band)) {
      // The inner save limits the hatch clip to this band; without the restore the following bands
      // and the profiles would be clipped to it. IntersectClip keeps the plot's own clip in force.
      painter.save();
      QPainterPath clip;
      clip.addPolygon(polygon);
      clip.closeSubpath();
      painter.setClipPath(clip, Qt::IntersectClip);
      // The hatch lines are made for the bounding box and trimmed to the slanted quad by the clip.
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
  for (const SoundingCloudBar& bar : soundingCloudBars(layout)) {
    painter.drawRect(QRectF(QPointF(bar.left, bar.top), QPointF(bar.right, bar.bottom)));
  }

  const QColor temperature = pick(dark, 0xFF8A80, 0xD32F2F);
  const QColor dewPoint = pick(dark, 0x64FFDA, 0x00796B);
  const auto temperaturePieces = soundingProfilePieces(layout, false);
  const auto dewPointPieces = soundingProfilePieces(layout, true);
  strokePieces(painter, temperaturePieces, QPen(temperature, 2.0), std::nullopt);
  // Needed again because strokePieces left the line pen and no brush, which would turn the dots
  // into rings.
  painter.setPen(Qt::NoPen);
  painter.setBrush(temperature);
  for (const auto& piece : temperaturePieces)
    for (const PlanePoint& p : piece) painter.drawEllipse(QPointF(p.x, p.y), 2, 2);
  strokePieces(painter, dewPointPieces, QPen(dewPoint, 2.0), std::pair(4.0, 3.0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(dewPoint);
  for (const auto& piece : dewPointPieces)
    for (const PlanePoint& p : piece) painter.drawEllipse(QPointF(p.x, p.y), 2, 2);

  if (!parcelPath.empty()) {
    // One piece only, so the parcel path is drawn unbroken apart from its 7 on 4 dashes.
    strokePieces(painter, {soundingParcelPoints(layout, parcelPath)}, QPen(pick(dark, 0xFFE082, 0xFF6F00), 2.2),
                 std::pair(7.0, 4.0));
  }

  if (selectedHeight) {
    // No selection point means no line and no dots; a missing dew point drops only its own dot.
    if (const auto selection = soundingSelection(layout, *selectedHeight)) {
      const QColor accent = common::toQColor(palette.accent);
      painter.setPen(QPen(accent, 1.0));
      painter.drawLine(QPointF(layout.left, selection->y), QPointF(layout.right, selection->y));
      painter.setPen(Qt::NoPen);
      painter.setBrush(accent);
      painter.drawEllipse(QPointF(selection->temperatureX, selection->y), 4, 4);
      if (selection->dewPointX) painter.drawEllipse(QPointF(*selection->dewPointX, selection->y), 4, 4);
    }
  }
  painter.restore();
}

}  // namespace orvane::map
