#include "astronomy/engine/day_precession.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

RotationMatrix precessionAtUt(double ut) {
  return precessionRotation(AstroTime(ut), PrecessDirection::From2000);
}

}  // namespace

RotationMatrix precessionMatrixForDay(double julianDay) {
  const double day = std::floor(julianDay);
  if (!std::isfinite(day)) return precessionAtUt(day + 0.5 - 2451545.0);  // NaN matrix, no memo
  const auto key = static_cast<long long>(day);
  // Sky-point loops ask for the same few days over and over; the memo is per
  // thread so that workers share nothing.
  static thread_local std::deque<std::pair<long long, RotationMatrix>> memo;
  const auto found = std::find_if(memo.begin(), memo.end(), [key](const auto& entry) { return entry.first == key; });
  if (found != memo.end()) return found->second;
  if (memo.size() >= 8) memo.pop_front();
  const RotationMatrix matrix = precessionAtUt(static_cast<double>(key) + 0.5 - 2451545.0);
  memo.emplace_back(key, matrix);
  return matrix;
}

std::array<double, 2> precessRaDecToDate(double ra, double dec, double julianDay) {
  const RotationMatrix rotation = precessionMatrixForDay(julianDay);
  const double alpha = ra * base::kPi / 12.0;
  const double delta = dec * base::kPi / 180.0;
  const AstroVector unit{std::cos(delta) * std::cos(alpha), std::cos(delta) * std::sin(alpha),
                         std::sin(delta), j2000Time()};
  const AstroVector ofDate = rotateVector(rotation, unit);
  double raOfDate = std::atan2(ofDate.y, ofDate.x) * 12.0 / base::kPi;
  if (raOfDate < 0.0) raOfDate += 24.0;
  const double decOfDate = std::asin(std::clamp(ofDate.z, -1.0, 1.0)) * 180.0 / base::kPi;
  return {decOfDate, raOfDate};
}

}  // namespace orvane::astro
