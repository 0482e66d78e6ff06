/*
 * Finds where the Sun, the Moon and a fixed target stand for a place at an instant, and derives
 * separations, a quick score and the edges of usable time from that. Angles leave here in degrees,
 * although the engine gives right ascension in hours. The memo wraps the costly Sun and Moon
 * calculations and is keyed by the exact millisecond, so it saves work only when callers ask for
 * identical instants.
 */
#include "planning/deep_sky/core/night_sky_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/observer.h"

namespace orvane::planning {

MoonState moonStateAt(std::int64_t timeMs, double latitude, double longitude) {
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(timeMs);
  const astro::EquatorialCoordinates moon =
      astro::computeEquatorial(astro::Body::Moon, time, observer, astro::EquatorEpoch::OfDate);
  const astro::HorizontalCoordinates horizontal =
      astro::computeHorizon(time, observer, moon.ra, moon.dec, astro::Refraction::Normal);
  return {.raDegrees = moon.ra * 15.0,
          .declination = moon.dec,
          .altitude = horizontal.altitude,
          .illumination = astro::computeIllumination(astro::Body::Moon, time).phaseFraction};
}

double sunAltitudeAt(std::int64_t timeMs, double latitude, double longitude) {
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  // Refraction is left out so that the result can be compared with twilight limits, which are
  // defined on the geometric altitude.
  return astro::horizontalCoordinatesAt(astro::Body::Sun, astro::astroTimeFromEpochMillis(timeMs), observer,
                                        astro::Refraction::None)
      .altitude;
}

TargetHorizontal targetHorizontalAt(std::int64_t timeMs, double raDegrees, double declination, double latitude,
                                    double longitude) {
  const auto [azimuth, altitude] = astro::horizontalFromEquatorial(
      base::ZonedDateTime::fromMillisecondsSinceEpoch(timeMs), declination, latitude, longitude, raDegrees);
  return {azimuth, altitude};
}

std::pair<double, double> precessedToDate(std::int64_t timeMs, double raDegrees, double declination) {
  // The engine takes right ascension in hours and returns the declination first, so the pair is
  // converted and swapped on the way out.
  const auto [decOfDate, raHours] =
      astro::precessToDate(base::ZonedDateTime::fromMillisecondsSinceEpoch(timeMs), raDegrees / 15.0, declination);
  return {raHours * 15.0, decOfDate};
}

double angularSeparationDeg(double raDegrees1, double declination1, double raDegrees2, double declination2) {
  constexpr double kRad = std::numbers::pi / 180.0;
  const double cosine = std::sin(declination1 * kRad) * std::sin(declination2 * kRad) +
                        std::cos(declination1 * kRad) * std::cos(declination2 * kRad) *
                            std::cos((raDegrees1 - raDegrees2) * kRad);
  // Rounding can push the cosine of equal or opposite directions just past 1 or −1, where acos
  // would return NaN.
  return std::acos(std::clamp(cosine, -1.0, 1.0)) / kRad;
}

double targetSampleScore(const NightTargetSample& sample, double magnitude) {
  const MoonGeometry moon{sample.moonAltitude, sample.moonIllumination, sample.moonSeparation};
  // At altitude 60, magnitude 8 and separation 90 this is 54 − 60 + 4.5 = −1.5; an interference of
  // 0.5 takes off another 21. Scores are only meaningful relative to each other.
  return 0.9 * sample.altitude - 7.5 * magnitude + 0.05 * sample.moonSeparation - 42 * clampedMoonInterference(moon);
}

UsableEdge refineVisibilityEdge(std::int64_t earlierMs, std::int64_t laterMs, std::int64_t nightStartMs,
                                std::int64_t nightEndMs, const std::function<bool(std::int64_t)>& usableAt) {
  // The later instant's state is the reference, and it holds for laterMs throughout the loop, so
  // the same search finds both rising and setting edges.
  const bool state = usableAt(laterMs);
  for (int i = 0; i < 12; ++i) {
    // Each halving keeps the change between the two instants, provided they differed at the start.
    // If usability flips more than once between them, one of the flips is found.
    const std::int64_t mid = earlierMs + (laterMs - earlierMs) / 2;
    if (usableAt(mid) == state) {
      laterMs = mid;
    } else {
      earlierMs = mid;
    }
  }
  const std::int64_t spanMs = nightEndMs - nightStartMs;
  // Measured on the night, not on the search step: an edge 2 h into an 8 h night gives 0.25.
  const double fraction =
      spanMs < 1 ? 0.0
                 : std::clamp(static_cast<double>(laterMs - nightStartMs) / static_cast<double>(spanMs), 0.0, 1.0);
  return {fraction, laterMs};
}

const MoonState& NightSkyMemo::moonAt(std::int64_t timeMs) {
  const auto found = moon_.find(timeMs);
  if (found != moon_.end()) return found->second;
  // References to unordered_map elements survive later insertions, so the returned Moon stays
  // valid as long as the memo does.
  return moon_.emplace(timeMs, moonStateAt(timeMs, latitude_, longitude_)).first->second;
}

double NightSkyMemo::sunAltitudeAt(std::int64_t timeMs) {
  const auto found = sun_.find(timeMs);
  if (found != sun_.end()) return found->second;
  // The namespace is spelled out because the plain name would find this member, which takes a
  // single argument.
  return sun_.emplace(timeMs, planning::sunAltitudeAt(timeMs, latitude_, longitude_)).first->second;
}

}  // namespace orvane::planning
