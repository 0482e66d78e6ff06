/*
 * Keeps one shared aperture value and moves each requested f-number to the nearest entry of a
 * fixed ladder before setting it.
 */
#include "common/settings/exposure_aperture.h"

#include <cmath>
#include <limits>

namespace orvane::common::inline settings {

platform::ValueNotifier<double>& exposureAperture() {
  static platform::ValueNotifier<double> aperture{8.0};
  return aperture;
}

const std::vector<double>& thirdStopApertures() {
  static const std::vector<double> ladder{1.0, 1.1, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.5, 2.8, 3.2,
                                          3.5, 4.0, 4.5, 5.0, 5.6, 6.3, 7.1, 8.0, 9.0, 10,  11,
                                          13,  14,  16,  18,  20,  22,  25,  29,  32};
  return ladder;
}

void setExposureApertureSnapped(double fNumber) {
  double snapped = 8.0;
  if (std::isfinite(fNumber) && fNumber > 0) {
    // Stops are logarithmic: compare in log2 of the f-number.
    double best = std::numeric_limits<double>::infinity();
    for (double value : thirdStopApertures()) {
      // For f/12 the gap is about 0.126 to f/11 and 0.115 to f/13, so f/13 is chosen although both
      // are 1 away.
      const double gap = std::abs(std::log2(value) - std::log2(fNumber));
      // The strict comparison keeps the smaller f-number on a tie.
      if (gap < best) {
        best = gap;
        snapped = value;
      }
    }
  }
  exposureAperture().setValue(snapped);
}

}  // namespace orvane::common::settings
