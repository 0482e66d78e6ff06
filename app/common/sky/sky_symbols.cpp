/*
 * Describes the Sun, Moon and Milky Way core symbols as data for a painter and handles a tap on
 * them. Each builder reads the current body numbers and dims the symbol when its visibility test
 * fails. The tap goes through a port hook that must be installed beforehand.
 */
#include "common/sky/sky_symbols.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/sky/ports.h"
#include "platform/services/share_sheet.h"

namespace orvane::common::inline sky {

namespace {

constexpr double kHalfOpacity = 0.5;

double opacityWhen(bool up) { return up ? 1.0 : kHalfOpacity; }

}  // namespace

// A waning Moon needs the picture turned by a further half turn. Phase angle -90 wraps to 270, so
// a limb angle of 20 yields 220 - 20 = 200. The sum is not wrapped and may exceed 360.
double moonImageRotation(double phaseAngle, double brightLimbAngle) {
  double phase = std::fmod(phaseAngle, 360.0);
  if (phase < 0) phase += 360.0;
  const bool waning = std::isnan(phase) || phase >= 180;
  return waning ? brightLimbAngle + 180 : brightLimbAngle;
}

SkySymbol sunSymbol(const SkyBodyPositions& positions, bool tappable) {
  SkySymbol symbol;
  symbol.key = "sun";
  symbol.size = 50;
  symbol.opacity = opacityWhen(positions.numbers().sunAltitude >= 0);
  symbol.sunShadingInnerFraction = 0.3671875;
  symbol.tappable = tappable;
  return symbol;
}

SkySymbol moonSymbol(const SkyBodyPositions& positions, bool tappable) {
  SkySymbol symbol;
  symbol.key = "moon";
  symbol.size = 42.5;
  const astro::sky::SkyBodyNumbers& bodies = positions.numbers();
  symbol.opacity = opacityWhen(bodies.moonAltitude >= 0);
  symbol.image = "images/moon_s.png";
  symbol.rotation = moonImageRotation(bodies.moonPhaseAngle, bodies.moonBrightLimbAngle);
  MoonPhasePainting phase;
  phase.radiusFactor = 0.475;
  phase.phaseAngle = bodies.moonPhaseAngle;
  // The painting takes the limb angle as it is; the waning half turn applies to the picture alone.
  // `phase.shadow` stays unset, so this small symbol shows no eclipse shadow even when the Moon
  // card does.
  phase.brightLimbAngle = bodies.moonBrightLimbAngle;
  phase.shadowColor = ArgbColor{0xCC111111};
  phase.terminatorSoftness = 0;
  phase.shadowAlpha = false;
  symbol.phase = phase;
  symbol.tappable = tappable;
  return symbol;
}

SkySymbol coreSymbol(const SkyBodyPositions& positions, bool tappable) {
  SkySymbol symbol;
  symbol.key = "mwc";
  symbol.size = 50;
  const astro::sky::SkyBodyNumbers& bodies = positions.numbers();
  // Both conditions must hold: a core 30 degrees high is still dimmed while the Sun is at -17.
  symbol.opacity = opacityWhen(bodies.coreAltitude >= 0 && bodies.sunAltitude <= -18);
  symbol.image = "images/milkyway_s.png";
  symbol.tappable = tappable;
  return symbol;
}

void onSkySymbolTap(const QObject* context) {
  const auto& open = skyCardServicesPort.get().openLiveSkyPage;
  if (!open) throw std::logic_error("The live sky page is not installed");
  // The page opens before the haptic tick, so an exception from opening it leaves no tick behind.
  open(context);
  platform::services::playHaptic(platform::services::HapticKind::light);
}

}  // namespace orvane::common::sky
