/*
 * Turns the meteor simulation's numbers into label text.
 */
#include "viewfinder/sky/core/meteor_time_scale_text.h"

#include <cmath>

#include "base/number_text.h"

namespace orvane::viewfinder {

std::string meteorTimeScaleText(double timeScale) {
  // Rounding to tens comes before formatting: 347 / 10 rounds to 35, which gives 350.
  if (timeScale >= 100) return base::roundedText(std::round(timeScale / 10) * 10);
  if (timeScale >= 2) return base::roundedText(timeScale);
  return base::fixedTextTiesAway(timeScale, 1);
}

std::string meteorAccumulationCountText(int shown, bool capped) {
  return "  \u00B7  " + std::to_string(shown) + (capped ? "+" : "");
}

}  // namespace orvane::viewfinder
