#pragma once

#include <QObject>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "common/context/day_event.h"
#include "common/context/sky_body_positions.h"
#include "common/sky/viviz_shadow_on_moon.h"
#include "common/settings/argb_color.h"

namespace orvane::common::inline sky {

// What the Moon-phase painter draws over a Moon picture: the unlit part of
// the disc, and the Zuzur's shadow during an eclipse.
struct MoonPhasePainting {
  double radiusFactor = 0.475;  // disc radius / picture width
  double phaseAngle = 0;        // degrees, 0 full
  double brightLimbAngle = 0;   // degrees
  std::optional<VivizShadowOnMoon> shadow;
  ArgbColor shadowColor;
  double terminatorSoftness = 0;
  bool shadowAlpha = false;
};

// One of the sky-body symbols that mark the bodies on the home screen and in
// the viewfinder overlays: a fixed-size picture tagged with its key, at full
// opacity while its body is up and half otherwise.
struct SkySymbol {
  std::string key;    // "sun", "moon", "mwc"
  double size = 50;   // logical pixels, square
  double opacity = 1;
  // The image asset; empty for the painted Sun disc.
  std::string image;
  // Inner radius of the painted Sun disc's radial shading, as a fraction.
  double sunShadingInnerFraction = 0;
  double rotation = 0;  // degrees, of the Moon image
  std::optional<MoonPhasePainting> phase;
  bool tappable = true;
};

// The Sun: painted, 50 × 50, full opacity while its altitude is ≥ 0.
SkySymbol sunSymbol(const SkyBodyPositions& positions, bool tappable = true);
// The Moon: the small Moon image turned to its bright limb under the phase
// painting, 42.5 × 42.5, full opacity while its altitude is ≥ 0.
SkySymbol moonSymbol(const SkyBodyPositions& positions, bool tappable = true);
// The Milky-Way core: its image, 50 × 50, full opacity while the core is up and
// the Sun at or below −18 degrees.
SkySymbol coreSymbol(const SkyBodyPositions& positions, bool tappable = true);

// The turn of a Moon image (degrees): the bright-limb angle, plus 180 when the
// phase angle modulo 360 is 180 or more (waning) or not a number.
double moonImageRotation(double phaseAngle, double brightLimbAngle);

// A text with a marked part (UTF-8 byte offsets).
struct EventRowText {
  std::string text;
  std::size_t timeStart = 0;
  std::size_t timeLength = 0;
};

// A tap on a tappable symbol: opens the live sky page and plays one tick.
void onSkySymbolTap(const QObject* context);

}  // namespace orvane::common::sky
