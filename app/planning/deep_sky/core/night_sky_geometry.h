#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "planning/deep_sky/core/deep_sky_night_window.h"
#include "planning/deep_sky/core/moon_geometry.h"
#include "planning/deep_sky/core/night_target_rules.h"

namespace orvane::planning {

// The Moon alone at an instant for a place (height 0): its topocentric
// equatorial position of date, its altitude with standard refraction and its
// illuminated fraction.
struct MoonState {
  double raDegrees = 0;    // of date
  double declination = 0;  // of date, degrees
  double altitude = 0;     // degrees
  double illumination = 0;
};

MoonState moonStateAt(std::int64_t timeMs, double latitude, double longitude);

// The Sun's geometric altitude (no refraction) at an instant for a place.
double sunAltitudeAt(std::int64_t timeMs, double latitude, double longitude);

// A fixed J2000 position (degrees) at an instant for a place: azimuth (from
// north through east) and altitude in degrees, precessed to the date, with
// mean sidereal time and no refraction.
struct TargetHorizontal {
  double azimuth = 0;
  double altitude = 0;
};
TargetHorizontal targetHorizontalAt(std::int64_t timeMs, double raDegrees, double declination, double latitude,
                                    double longitude);

// The J2000 position (degrees) precessed to the day of an instant:
// right ascension and declination of date, degrees.
std::pair<double, double> precessedToDate(std::int64_t timeMs, double raDegrees, double declination);

// The angle in degrees between two equatorial directions (degrees), from the
// arc cosine with its argument clamped to −1..1.
double angularSeparationDeg(double raDegrees1, double declination1, double raDegrees2, double declination2);

// The quick score of a sample: height, brightness and distance from the Moon,
// less 42 × its clamped moonlight.
double targetSampleScore(const NightTargetSample& sample, double magnitude);

// An edge between usable and unusable time: its instant and its fraction of
// the span from night start to night end.
struct UsableEdge {
  double fraction = 0;
  std::int64_t timeMs = 0;
};

// The edge between two instants of different usability, found by 12
// halvings (about 0.3 s on a 20-minute step): the later instant of the final
// pair, and its fraction of the span clamped to 0..1 (0 for a span under a
// millisecond).
UsableEdge refineVisibilityEdge(std::int64_t earlierMs, std::int64_t laterMs, std::int64_t nightStartMs,
                                std::int64_t nightEndMs, const std::function<bool(std::int64_t)>& usableAt);

// The Sun and the Moon of one night at one place, each instant computed once:
// every target of a ranking is sampled at the same instants. Not thread-safe;
// one per job.
class NightSkyMemo {
 public:
  NightSkyMemo(double latitude, double longitude) : latitude_(latitude), longitude_(longitude) {}

  const MoonState& moonAt(std::int64_t timeMs);
  double sunAltitudeAt(std::int64_t timeMs);

 private:
  double latitude_;
  double longitude_;
  std::unordered_map<std::int64_t, MoonState> moon_;
  std::unordered_map<std::int64_t, double> sun_;
};

}  // namespace orvane::planning
