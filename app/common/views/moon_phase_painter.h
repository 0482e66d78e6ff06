#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>
#include <functional>
#include <optional>

class QPainter;

namespace orvane::common {

// The Earth's shadow on the Moon during a lunar eclipse: the distance of the
// Moon's centre from the shadow axis and the penumbra and umbra radii, all in
// lunar radii, and the shadow's rotation on the sky (degrees).
struct EclipseShadowOnMoon {
  double axisDistance = 0;
  double penumbraRadius = 0;
  double umbraRadius = 0;
  double rotation = 0;
};

// Paints the eclipse shadow over the Moon's disc (origin at the Moon's centre,
// radius in pixels); the eclipse views fill this slot. While it is empty the
// shadow is not drawn.
using EclipseShadowPainter = std::function<void(QPainter&, const EclipseShadowOnMoon&, double radius)>;
void setEclipseShadowPainter(EclipseShadowPainter painter);

// The rotation (degrees) at which the Moon's picture is drawn: the bright-limb
// angle, plus 180 when the phase angle modulo 360 is 180 or more (or NaN).
double moonImageRotation(double phaseAngle, double brightLimbAngle);

// Draws the unlit part of the Moon over its picture.
struct MoonPhasePainter {
  double radiusFactor = 0.475;  // the Moon's radius is radiusFactor × the painted width
  double phaseAngle = 0;        // degrees; 0 full, 180 new
  double brightLimbAngle = 0;   // degrees
  std::optional<EclipseShadowOnMoon> eclipseShadow{};
  QColor shadowColour = QColor::fromRgba(0xC2070707u);
  double terminatorSoftness = 0;  // fraction of the width; 0 or less: a hard terminator
  bool adjustShadowAlpha = false;

  // The lit fraction of the disc for the phase, 0 to 1.
  double litFraction() const;
  // The shadow colour after the alpha adjustment for the lit fraction.
  QColor effectiveShadowColour() const;
  // The unlit part before the rotation, centred on the origin, for `radius`
  // pixels; with `soft` it reaches three radii out on the dark side.
  QPainterPath shadowShape(double radius, bool soft) const;
  // Paints on a canvas of `size`.
  void paint(QPainter& painter, QSizeF size) const;
  // Whether anything it paints differs from `old`'s painting.
  bool shouldRepaint(const MoonPhasePainter& old) const;
};

}  // namespace orvane::common
