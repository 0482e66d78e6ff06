#include "planning/skyglow/skyglow_exposure.h"

#include <algorithm>
#include <cmath>

#include "planning/skyglow/skyglow_layer_state.h"

namespace orvane::planning {
namespace {

// The brightness fraction's bounds (mcd/m²): natural sky at the lower one,
// the brightest class at the upper one (their ratio is 4097.70…).
constexpr double kNaturalSky = 0.00174;
constexpr double kBrightestSky = 7.13;
constexpr double kUnknownFraction = 0.12;

}  // namespace

double skyglowBrightnessFraction(std::optional<double> brightness) {
  if (!brightness || *brightness < 0) return kUnknownFraction;
  const double v = *brightness;
  if (v <= kNaturalSky) return 0;
  if (v >= kBrightestSky) return 1;
  return std::clamp(std::log(v / kNaturalSky) / std::log(4097.701149425287), 0.0, 1.0);
}

double skyglowExposureFactor(const SkyglowLayerState& layer) {
  if (!layer.data) return 0;
  return layer.data->overallLevel * skyglowBrightnessFraction(layer.brightness.value());
}

}  // namespace orvane::planning
