/*
 * Turns J2000 sky points into horizon or of-date coordinates by rotating unit vectors with
 * matrices fixed for one instant and place. createSkyHorizonConverter works out the matrices,
 * converterVector builds the vector, and converterHorizontal and ofDateEquatorial differ in which
 * matrix they apply and how they read the angles back. poleStarHourMarks runs 24 such converters
 * over the two pole stars and keeps the latest result in function-level statics, so a repeated
 * request costs one key comparison.
 */
#include "planning/sky_art/core/sky_horizon_converter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <iomanip>
#include <sstream>
#include <string>

#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/viviz_orientation.h"

namespace orvane::planning {

namespace {

constexpr double kDeg = std::numbers::pi / 180;
// 2000-01-01 12:00 UTC in milliseconds since the epoch.
constexpr std::int64_t kJ2000EpochMs = 946728000000;
constexpr std::int64_t kHourMs = 3600000;

}  // namespace

SkyHorizonConverter::SkyHorizonConverter(astro::AstroTime time, astro::RotationMatrix ofDateToHorizon,
                                         astro::RotationMatrix j2000ToOfDate)
    : time_(std::move(time)),
      ofDateToHorizon_(ofDateToHorizon),
      j2000ToOfDate_(j2000ToOfDate),
      j2000ToHorizon_(astro::combineRotations(j2000ToOfDate, ofDateToHorizon)) {}

SkyHorizonConverter createSkyHorizonConverter(std::int64_t epochMs, double latitude, double longitude) {
  // Days since J2000: kJ2000EpochMs itself gives 0, and an instant six hours later, 21600000 ms
  // on, gives 0.25.
  const double ut = static_cast<double>(epochMs - kJ2000EpochMs) / 86400000.0;
  astro::AstroTime time(ut);
  const astro::Observer observer{latitude, longitude, 0};
  astro::RotationMatrix toHorizon = astro::rotationOfDateToHorizontal(time, observer);
  astro::RotationMatrix toOfDate = astro::rotationJ2000ToOfDate(time);
  return SkyHorizonConverter(std::move(time), toHorizon, toOfDate);
}

astro::AstroVector converterVector(const SkyHorizonConverter& converter, double raDeg, double decDeg) {
  const double ra = raDeg * kDeg, dec = decDeg * kDeg;
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec), converter.time()};
}

std::pair<double, double> converterHorizontal(const SkyHorizonConverter& converter, double raHours, double decDeg) {
  return astro::horizontalFromVector(
      astro::rotateVector(converter.j2000ToHorizon(), converterVector(converter, raHours * 15, decDeg)));
}

std::pair<double, double> ofDateEquatorial(const SkyHorizonConverter& converter, double raHours, double decDeg) {
  const astro::AstroVector v =
      astro::rotateVector(converter.j2000ToOfDate(), converterVector(converter, raHours * 15, decDeg));
  // Rounding can leave z a hair beyond 1 near a pole, where asin would return NaN without the
  // clamp. atan2 gives RA as a signed angle, so 18 h comes out near -90, not 270.
  return {std::atan2(v.y, v.x) / kDeg, std::asin(std::clamp(v.z, -1.0, 1.0)) / kDeg};
}

const std::array<PoleStar, 2>& poleStars() {
  static const std::array<PoleStar, 2> stars{kPolaris, kSigmaOctantis};
  return stars;
}

std::shared_ptr<const PoleStarHourMarks> poleStarHourMarks(std::int64_t startMs,
                                                           const std::function<int(std::int64_t)>& hourOf,
                                                           double latitude, double longitude) {
  // One entry shared by every caller: the guide asks again on every frame.
  static std::optional<std::string> lastKey;
  static std::shared_ptr<const PoleStarHourMarks> lastResult;
  std::ostringstream keyText;
  // Seventeen significant digits tell any two different doubles apart. The start's hour is part of
  // the key because a new display zone can change the labels while start and place stay the same.
  keyText << std::setprecision(17) << startMs << ':' << hourOf(startMs) << ':' << latitude << ':' << longitude;
  const std::string key = keyText.str();
  if (lastKey == key && lastResult) return lastResult;
  auto result = std::make_shared<PoleStarHourMarks>();
  for (int h = 0; h < 24; ++h) {
    const std::int64_t t = startMs + h * kHourMs;
    // Made once per hour and used for both stars, so the 48 marks need 24 converters.
    const SkyHorizonConverter converter = createSkyHorizonConverter(t, latitude, longitude);
    const int hour = hourOf(t);
    for (std::size_t s = 0; s < poleStars().size(); ++s) {
      const PoleStar& star = poleStars()[s];
      const auto [altitude, azimuth] = converterHorizontal(converter, star.rightAscensionHours, star.declinationDeg);
      (*result)[s].push_back({altitude, azimuth, hour});
    }
  }
  lastKey = key;
  lastResult = result;
  return result;
}

}  // namespace orvane::planning
