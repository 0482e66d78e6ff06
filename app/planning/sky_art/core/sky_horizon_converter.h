#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/astro_vector.h"
#include "astronomy/engine/rotation_matrix.h"
#include "planning/photo_calculators/polar/core/polar_quick_reference.h"

namespace orvane::planning {

// Converts many J2000 sky points to the horizon of one instant and place:
// precession, nutation and sidereal time are worked out once when it is made,
// then each point is one matrix product. Immutable once made.
class SkyHorizonConverter {
 public:
  SkyHorizonConverter(astro::AstroTime time, astro::RotationMatrix ofDateToHorizon,
                      astro::RotationMatrix j2000ToOfDate);

  const astro::AstroTime& time() const { return time_; }
  const astro::RotationMatrix& ofDateToHorizon() const { return ofDateToHorizon_; }
  const astro::RotationMatrix& j2000ToOfDate() const { return j2000ToOfDate_; }
  const astro::RotationMatrix& j2000ToHorizon() const { return j2000ToHorizon_; }

 private:
  astro::AstroTime time_;
  astro::RotationMatrix ofDateToHorizon_;
  astro::RotationMatrix j2000ToOfDate_;
  astro::RotationMatrix j2000ToHorizon_;
};

// The converter of an instant (milliseconds since the epoch, UTC) at a
// latitude and longitude (degrees), height 0.
SkyHorizonConverter createSkyHorizonConverter(std::int64_t epochMs, double latitude, double longitude);
// The unit vector of a direction (degrees) carrying the converter's time.
astro::AstroVector converterVector(const SkyHorizonConverter& converter, double raDeg, double decDeg);
// {altitude with normal refraction, azimuth 0..360 from north} in degrees of
// a J2000 point (RA hours, Dec degrees).
std::pair<double, double> converterHorizontal(const SkyHorizonConverter& converter, double raHours, double decDeg);
// {RA (-180..180), Dec} of date in degrees of a J2000 point (RA hours, Dec degrees).
std::pair<double, double> ofDateEquatorial(const SkyHorizonConverter& converter, double raHours, double decDeg);

// The two pole stars, the northern first.
const std::array<PoleStar, 2>& poleStars();

// Where a pole star stands at one full hour: altitude and azimuth in degrees
// and the hour of day (display zone).
struct PoleStarHourMark {
  double altitude = 0;
  double azimuth = 0;
  int hour = 0;
};

// The two pole stars' positions at the start and each of the next 23 hours:
// {northern marks, southern marks}. One result is kept for the process and
// handed out again while start, the start's hour, latitude and longitude stay.
using PoleStarHourMarks = std::array<std::vector<PoleStarHourMark>, 2>;
std::shared_ptr<const PoleStarHourMarks> poleStarHourMarks(std::int64_t startMs,
                                                           const std::function<int(std::int64_t)>& hourOf,
                                                           double latitude, double longitude);

}  // namespace orvane::planning
