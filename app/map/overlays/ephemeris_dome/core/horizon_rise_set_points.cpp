/*
 * Finds where the sun and moon cross the terrain horizon during a day. The samples come in groups
 * of four: sun altitude and azimuth, then moon altitude and azimuth. addCrossings compares
 * neighbouring samples with the 360-entry horizon profile and interpolates between them where the
 * body changes sides. The same profile lookup serves the comparison and the final altitude, so
 * each point lies on the terrain line.
 */
#include "map/overlays/ephemeris_dome/core/horizon_rise_set_points.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace orvane::map {
namespace {

constexpr std::size_t kProfileSize = 360;
constexpr double kRaised = 0.1;  // degrees

// fmod keeps the sign, so -30 stays -30 and needs the added turn to become 330.
double normalisedAzimuth(double azimuth) {
  const double wrapped = std::fmod(azimuth, 360.0);
  return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

// The azimuth a fraction `t` of the way from `a` to `b`, the short way round.
double azimuthBetween(double a, double b, double t) {
  // From 350 to 10 the raw step is -340, corrected to 20; halfway is then 360, which wraps to 0.
  double step = b - a;
  if (step > 180) step -= 360;
  if (step < -180) step += 360;
  return normalisedAzimuth(a + t * step);
}

std::optional<std::string> altitudeLabel(double altitude) {
  // Altitudes below 0.1° get no label; 2.34 reads "2.3°".
  if (altitude < kRaised) return std::nullopt;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f\u00B0", altitude);
  return std::string(text);
}

struct BodyColumns {
  std::size_t altitude;
  std::size_t azimuth;
  const char* name;
  std::uint32_t riseColour;
  std::uint32_t setColour;
};

void addCrossings(const std::vector<double>& samples, const std::vector<double>& horizon, const BodyColumns& body,
                  std::vector<HorizonRiseSetPoint>& points) {
  bool rose = false;
  bool set = false;
  const std::size_t count = samples.size() / 4;
  // Starts at 1 because each step needs a predecessor, so fewer than two full samples give no
  // points. Stops once both crossings are found.
  for (std::size_t i = 1; i < count && !(rose && set); ++i) {
    const double az0 = samples[4 * (i - 1) + body.azimuth];
    const double az1 = samples[4 * i + body.azimuth];
    const double above0 = samples[4 * (i - 1) + body.altitude] - horizonAltitudeToward(horizon, az0);
    const double above1 = samples[4 * i + body.altitude] - horizonAltitudeToward(horizon, az1);
    // Exactly on the horizon counts as above, so a touch is not taken for two crossings of the
    // same kind.
    const bool rising = above0 < 0 && above1 >= 0;
    const bool setting = above0 >= 0 && above1 < 0;
    // Skips pairs without a crossing and repeats: only the first rise and the first set of a body
    // are kept.
    if ((!rising || rose) && (!setting || set)) continue;
    // The signs differ, so the divisor is never zero here. From 2° below to 6° above, t is -2 / -8
    // = 0.25.
    const double t = above0 / (above0 - above1);
    const double azimuth = azimuthBetween(az0, az1, t);
    const double altitude = horizonAltitudeToward(horizon, azimuth);
    points.push_back({.id = std::string(body.name) + (rising ? "-rising" : "-setting"),
                      .azimuth = azimuth,
                      .altitude = altitude,
                      .colour = rising ? body.riseColour : body.setColour,
                      .altitudeLabel = altitudeLabel(altitude)});
    (rising ? rose : set) = true;
  }
}

}  // namespace

double horizonAltitudeToward(const std::vector<double>& horizon, double azimuth) {
  // A profile of another size counts as a flat horizon at 0°.
  if (horizon.size() != kProfileSize) return 0;
  const double at = normalisedAzimuth(azimuth);
  // The remainder matters when a tiny negative azimuth rounds up to 360.0. The next entry wraps as
  // well: 359.5 lies halfway between entries 359 and 0.
  const auto below = static_cast<std::size_t>(std::floor(at)) % kProfileSize;
  const std::size_t above = (below + 1) % kProfileSize;
  const double t = at - std::floor(at);
  return horizon[below] + t * (horizon[above] - horizon[below]);
}

std::vector<HorizonRiseSetPoint> horizonRiseSetPoints(const std::vector<double>& daySamples,
                                                      const std::vector<double>& horizon, bool sun, bool moon) {
  std::vector<HorizonRiseSetPoint> points;
  // The size test comes first, since the maximum of an empty range is undefined. A profile that
  // stays below 0.1° everywhere gives no points.
  if (horizon.size() != kProfileSize || std::ranges::max(horizon) < kRaised) return points;
  // The colours of the rise and set rays.
  if (sun) addCrossings(daySamples, horizon, {0, 1, "sun", 0xFFFFB71D, 0xFFE67903}, points);
  if (moon) addCrossings(daySamples, horizon, {2, 3, "moon", 0xFF7EBCFC, 0xFF0071FC}, points);
  return points;
}

}  // namespace orvane::map
