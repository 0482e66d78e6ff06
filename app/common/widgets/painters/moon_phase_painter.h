#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>
#include <functional>
#include <optional>

#include "common/sky/sky_symbols.h"
#include "common/sky/viviz_shadow_on_moon.h"

class QPainter;

namespace orvane::common::inline widgets {

// Draws the unlit part of the Moon over its picture.
struct MoonPhasePainter {
  double radiusFactor = 0.475;  // the Moon's radius is radiusFactor × the painted width
  double phaseAngle = 0;        // degrees; 0 full, 180 new
  double brightLimbAngle = 0;   // degrees
  std::optional<VivizShadowOnMoon> eclipseShadow{};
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

}  // namespace orvane::common::widgets
