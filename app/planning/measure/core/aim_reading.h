#pragma once

#include <deque>
#include <optional>

namespace orvane::planning {

// A sight taken from the 3D view's direction: the mean elevation, the
// circular mean heading and, from three samples on, the elevation spread.
struct AimReading {
  double elevation = 0;
  double bearing = 0;
  std::optional<double> spread;

  // Steady once three samples lie within 0.4°.
  bool steady() const { return spread && *spread <= 0.4; }
};

// The last twelve elevation and heading samples of an aim.
class AimSamples {
 public:
  static constexpr std::size_t kMaxSamples = 12;

  // Takes one sample; a non-finite elevation is not one. True when taken.
  bool add(double elevation, double heading);
  // None before the first sample.
  std::optional<AimReading> reading() const;

  const std::deque<double>& elevations() const { return elevations_; }
  const std::deque<double>& headings() const { return headings_; }

 private:
  std::deque<double> elevations_;
  std::deque<double> headings_;
};

}  // namespace orvane::planning
