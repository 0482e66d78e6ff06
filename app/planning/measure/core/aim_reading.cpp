/*
 * Keeps a sliding window of sight samples and averages it on demand. Elevations and headings are
 * pushed and dropped together, so both queues keep the same length. Taking a reading leaves the
 * window unchanged.
 */
#include "planning/measure/core/aim_reading.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

bool AimSamples::add(double elevation, double heading) {
  if (!std::isfinite(elevation)) return false;
  elevations_.push_back(elevation);
  headings_.push_back(heading);
  if (elevations_.size() > kMaxSamples) elevations_.pop_front();
  if (headings_.size() > kMaxSamples) headings_.pop_front();
  return true;
}

std::optional<AimReading> AimSamples::reading() const {
  if (elevations_.empty()) return std::nullopt;
  AimReading reading;
  double sum = 0;
  for (const double e : elevations_) sum += e;
  reading.elevation = sum / static_cast<double>(elevations_.size());
  if (!headings_.empty()) {
    constexpr double kRadians = 3.141592653589793 / 180;
    double s = 0;
    double c = 0;
    for (const double h : headings_) {
      // Headings wrap at 360, so unit vectors are summed: 350 and 10 average to 0, where a plain
      // mean gives 180.
      s += std::sin(h * kRadians);
      c += std::cos(h * kRadians);
    }
    // Opposite headings cancel; the latest one is then the best guess.
    reading.bearing = (s == 0 && c == 0) ? headings_.back() : std::fmod(std::atan2(s, c) / kRadians + 360, 360);
  }
  // Below three samples the spread stays empty, which keeps steady() false.
  if (elevations_.size() >= 3) {
    const auto [lo, hi] = std::minmax_element(elevations_.begin(), elevations_.end());
    reading.spread = *hi - *lo;
  }
  return reading;
}

}  // namespace orvane::planning
