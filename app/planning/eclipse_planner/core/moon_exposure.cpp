/*
 * Plans exposures for the Moon, both plain and eclipsed. Phase, altitude, haze and cloud become an
 * EV100 in moonEv, and solveExposureForEv turns an EV into camera settings. During an umbral
 * eclipse lunarEclipseSample gives an EV from the shadow model instead, and none outside the
 * umbra. The preset helpers snap real angles and altitudes to the page's fixed choices.
 */
#include "planning/eclipse_planner/core/moon_exposure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/sky/atmospheric_extinction.h"
#include "planning/eclipse_planner/core/lunar_brightness_model.h"

namespace orvane::planning {
namespace {

// One magnitude is a factor of about 2.512 in light, and log2 of that is 1.3288 stops.
constexpr double kStopsPerMagnitude = 1.3288;

}  // namespace

std::size_t nearestPhasePresetIndex(double phaseAngle) {
  std::size_t best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < kMoonPhasePresets.size(); ++i) {
    const double distance = std::fabs(kMoonPhasePresets[i].phaseAngle - phaseAngle);
    // The strict comparison keeps the earlier preset on a tie, and index 0 when the angle is NaN.
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

double nearestAltitudePreset(double altitude) {
  double best = kMoonAltitudePresets.front();
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const double preset : kMoonAltitudePresets) {
    const double distance = std::fabs(preset - altitude);
    if (distance < bestDistance) {
      best = preset;
      bestDistance = distance;
    }
  }
  return best;
}

// The same rule the eclipse table plans with.
AtmosphereEstimate atmosphereForCondition(SkyCondition condition) { return effectiveAtmosphere(condition, std::nullopt); }

AtmosphereEstimate moonPageAtmosphere(const MoonExposurePageState& state) {
  return effectiveAtmosphere(state.skyCondition, state.forecastAtmosphere);
}

void followMoonAltitude(MoonExposurePageState& state, double moonAltitude) {
  // An altitude the user chose is never overwritten, and a Moon at or below the horizon leaves the
  // last preset in place.
  if (!state.altitudeChosen && moonAltitude > 0) state.altitude = nearestAltitudePreset(moonAltitude);
}

double moonEv(double altitude, double phaseAngle, double illuminatedFraction, double extinctionK,
              double cloudLossEv) {
  const double t = std::fabs(phaseAngle) * std::numbers::pi / 180;
  // The bracket is the Moon's dimming in magnitudes. At 90° `t` is 1.571, which gives 2.60
  // magnitudes or about 3.46 stops.
  const double phaseLoss = kStopsPerMagnitude * (1.49 * t + 0.0431 * t * t * t * t);
  // The floor of 0 keeps a negative loss from brightening the Moon.
  const double atmosphereLoss = std::max(0.0, astro::sky::extinctionLossEv(extinctionK, altitude) + cloudLossEv);
  // The phase loss covers the whole disc's light, so the log2 term gives back what is due to the
  // smaller lit area: half lit returns 1 stop, about 12.54 EV at 90° before the atmosphere. The
  // lower bound of 0.02 caps that return at about 5.6 stops and keeps it finite at new Moon.
  return 15 - phaseLoss - std::log2(std::clamp(illuminatedFraction, 0.02, 1.0)) - atmosphereLoss;
}

ExposureTriple solveExposureForEv(int baseIso, double ev, double fNumber) {
  ExposureConstraints limits;
  limits.shortestShutter = 1.0 / 8000;
  limits.longestShutter = 30;
  limits.widestAperture = 1.4;
  limits.narrowestAperture = 32;
  // The solver needs its starting aperture inside the limits, so an f-number beyond them is pulled
  // to the nearer end.
  limits.baseAperture = std::clamp(fNumber, limits.widestAperture, limits.narrowestAperture);
  // The ISO can only rise from the chosen one. A base of 12800 also becomes the highest, which
  // fixes the ISO there.
  limits.lowestIso = baseIso;
  limits.baseIso = baseIso;
  limits.usableIso = std::max(baseIso, 6400);
  limits.highestIso = std::max(baseIso, 6400);
  limits.priority = 0;
  return solveExposure(limits, adjustmentOrder(limits.priority), ev);
}

MoonIllumination moonIlluminationAt(std::int64_t timeMs) {
  // The engine counts the angle on to 360 through the waning half; fold it back.
  double angle = astro::moonPhaseSampleAt(astro::astroTimeFromEpochMillis(timeMs)).phaseAngle;
  angle = std::fmod(std::fabs(angle), 360.0);
  // An angle of 270 becomes 90, which gives an illuminated fraction of 0.5 below.
  if (angle > 180) angle = 360 - angle;
  return {angle, (std::cos(angle * std::numbers::pi / 180) + 1) / 2};
}

std::optional<LunarEclipseSample> lunarEclipseSample(std::int64_t timeMs, double latitude, double longitude,
                                                     double extinctionK, double cloudLossEv) {
  const double fraction = umbralCoverageAt(timeMs);
  // A coverage that is not a number gives no sample rather than a NaN EV.
  if (!(fraction > 0)) return std::nullopt;
  // The darkest part of the disc sets the EV, so the sample suits the shadowed side and not the
  // bright limb.
  const double darker = lunarEvRange(timeMs).darkEv;
  const double altitude = astro::moonAltitudeAt(timeMs, latitude, longitude);
  const double extinction = extinctionLoss(altitude, extinctionK);
  // Testing for 1 is enough for totality, since lunarCoverage returns exactly 1 once the disc is
  // wholly inside the umbra.
  return LunarEclipseSample{fraction, darker - (extinction + cloudLossEv), fraction >= 1};
}

}  // namespace orvane::planning
