#include "common/widgets/painters/moon_phase_painter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/angle_math.h"
#include "common/widgets/painters/ports.h"

namespace orvane::common::inline widgets {

namespace {

constexpr int kCurveSamples = 161;
constexpr int kShadingBands = 12;

double phaseOf(double phaseAngle) { return base::floorModulo(phaseAngle, 360.0); }

// The shadow shape moved `shift` pixels along x.
QPainterPath shifted(const QPainterPath& path, double shift) { return path.translated(shift, 0); }

// Soft terminator: the core of the shadow and bands towards the lit side that
// fade out over `width` pixels.
void paintTerminatorShading(QPainter& painter, const QPainterPath& shape, const QColor& colour, bool darkLeft,
                            double width) {
  const double towardsLit = darkLeft ? 1.0 : -1.0;
  painter.setPen(Qt::NoPen);
  QPainterPath previous = shifted(shape, -towardsLit * width / 2);
  painter.fillPath(previous, colour);
  for (int k = 0; k < kShadingBands; ++k) {
    const QPainterPath next = shifted(shape, towardsLit * (-width / 2 + width * (k + 1) / kShadingBands));
    QColor band = colour;
    band.setAlphaF(colour.alphaF() * (1.0 - (k + 1.0) / (kShadingBands + 1.0)));
    painter.fillPath(next.subtracted(previous), band);
    previous = next;
  }
}

}  // namespace

double MoonPhasePainter::litFraction() const {
  return std::clamp((std::cos(base::toRadians(phaseOf(phaseAngle))) + 1) / 2, 0.0, 1.0);
}

QColor MoonPhasePainter::effectiveShadowColour() const {
  if (!adjustShadowAlpha) return shadowColour;
  // Near full the sliver of shadow is darkened so it still reads; near new
  // the large shadow is lightened so the Moon's disc stays visible.
  const double lit = litFraction();
  double a = shadowColour.alphaF();
  if (lit >= 0.5) a += (0.95 - a) * std::clamp((lit - 0.5) / 0.45, 0.0, 1.0);
  else a -= (a - 0.85) * std::clamp((0.5 - lit) / 0.45, 0.0, 1.0);
  QColor colour = shadowColour;
  colour.setAlphaF(static_cast<float>(std::clamp(a, 0.0, 1.0)));
  return colour;
}

QPainterPath MoonPhasePainter::shadowShape(double radius, bool soft) const {
  const double lit = litFraction();
  QPainterPath path;
  if (lit <= 0.005) {
    if (soft) path.addRect(QRectF(-3 * radius, -3 * radius, 6 * radius, 6 * radius));
    else path.addEllipse(QPointF(0, 0), radius, radius);
    return path;
  }
  const bool darkLeft = phaseOf(phaseAngle) < 180;
  const double side = darkLeft ? -1.0 : 1.0;
  // A crescent's terminator bulges into the lit half, a gibbous one's into the dark half.
  const double bulge = (lit < 0.5 ? -side : side) * radius * std::abs(1 - 2 * lit);
  const auto angle = [](int k) { return k * std::numbers::pi / (kCurveSamples - 1); };
  path.moveTo(0, -radius);
  if (soft) {
    path.lineTo(0, -3 * radius);
    path.lineTo(side * 3 * radius, -3 * radius);
    path.lineTo(side * 3 * radius, 3 * radius);
    path.lineTo(0, 3 * radius);
    path.lineTo(0, radius);
  } else {
    for (int k = 1; k < kCurveSamples; ++k) {
      path.lineTo(side * radius * std::sin(angle(k)), -radius * std::cos(angle(k)));
    }
  }
  // The terminator back from the bottom to the top.
  for (int k = kCurveSamples - 1; k >= 0; --k) {
    path.lineTo(bulge * std::sin(angle(k)), -radius * std::cos(angle(k)));
  }
  path.closeSubpath();
  return path;
}

void MoonPhasePainter::paint(QPainter& painter, QSizeF size) const {
  const bool soft = terminatorSoftness > 0 && size.width() >= 24;
  const double radius = radiusFactor * size.width();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(size.width() / 2, size.height() / 2);
  if (eclipseShadow) {
    if (const auto& paintShadow = paintersPlanningPort.get().paintEclipseShadow) paintShadow(painter, *eclipseShadow, radius);
  }
  const double lit = litFraction();
  if (lit >= 0.995) {
    painter.restore();
    return;
  }
  painter.rotate(moonImageRotation(phaseAngle, brightLimbAngle));
  const QColor colour = effectiveShadowColour();
  const QPainterPath shape = shadowShape(radius, soft);
  if (!soft) {
    painter.fillPath(shape, colour);
  } else {
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), radius, radius);
    painter.setClipPath(disc, Qt::IntersectClip);
    if (lit <= 0.005) painter.fillPath(shape, colour);
    else paintTerminatorShading(painter, shape, colour, phaseOf(phaseAngle) < 180, size.width() * terminatorSoftness);
  }
  painter.restore();
}

bool MoonPhasePainter::shouldRepaint(const MoonPhasePainter& old) const {
  const auto shadowKey = [](const std::optional<VivizShadowOnMoon>& s) {
    return s ? std::optional(std::tuple(s->axisDistance, s->penumbraRadius, s->umbraRadius)) : std::nullopt;
  };
  return radiusFactor != old.radiusFactor || phaseAngle != old.phaseAngle || brightLimbAngle != old.brightLimbAngle ||
         shadowKey(eclipseShadow) != shadowKey(old.eclipseShadow) || shadowColour != old.shadowColour ||
         terminatorSoftness != old.terminatorSoftness || adjustShadowAlpha != old.adjustShadowAlpha;
}

}  // namespace orvane::common::widgets
