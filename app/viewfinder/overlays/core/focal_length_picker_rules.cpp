/*
 * Holds the picker's decisions as functions without state: which listed value to anchor at, which
 * rows look selected or react, which typed value is taken, and which range the entry field offers.
 * The limits reach them as arguments in millimetres, also where the entry is an angle.
 */
#include "viewfinder/overlays/core/focal_length_picker_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

std::optional<double> anchorFocalLength(const std::vector<double>& listed, double initialMm) {
  // With NaN or infinity no later entry would compare as nearer, and the first one would win by
  // accident.
  if (!std::isfinite(initialMm)) return std::nullopt;
  std::optional<double> nearest;
  for (const double value : listed) {
    // Strictly nearer only: the earlier entry keeps a tie.
    if (!nearest || std::abs(value - initialMm) < std::abs(*nearest - initialMm)) nearest = value;
  }
  return nearest;
}

// 23.6 and 24.4 both select the 24 mm row.
bool focalRowSelected(double valueMm, double currentMm) { return std::round(valueMm) == std::round(currentMm); }

bool focalRowTappable(double valueMm, bool enabled, double minimumMm, double maximumMm) {
  return enabled && valueMm >= minimumMm && valueMm <= maximumMm;
}

std::optional<double> acceptedTypedFocalLength(std::optional<double> parsedMm, bool enabled,
                                               double minimumMm, double maximumMm, double currentMm) {
  if (!enabled || !parsedMm) return std::nullopt;
  const double value = *parsedMm;
  // NaN would slip through the range comparisons, which are all false for it, so finiteness is
  // tested first.
  if (!std::isfinite(value) || value <= 0 || value < minimumMm || value > maximumMm) return std::nullopt;
  // This comparison is exact, so 24.1 is accepted over 24 although both select the same row.
  if (value == currentMm) return std::nullopt;
  return value;
}

FocalEntryBounds focalEntryBounds(std::optional<double> angleDimensionMm, double minimumMm, double maximumMm) {
  if (!angleDimensionMm) return {minimumMm, maximumMm};
  const double dimension = *angleDimensionMm;
  const auto angle = [dimension](double focalMm) {
    return 2 * std::atan(dimension / (2 * focalMm)) * 180 / std::numbers::pi;
  };
  // The longest lens sees the narrowest angle: the lower bound.
  const double lower = std::isfinite(maximumMm) ? std::ceil(angle(maximumMm) / kFocalEntryStep) * kFocalEntryStep : 0;
  // Rounding inwards keeps the offered angles within what the lens can reach. For a 36 mm
  // dimension, 24 mm gives 73.74° and an upper bound of 73.7°, while 50 mm gives 39.598° and a
  // lower bound of 39.6°.
  const double upper = minimumMm > 0 ? std::floor(angle(minimumMm) / kFocalEntryStep) * kFocalEntryStep : 180;
  // These limits stay clear of 0° and 180°, which would need an infinite or a zero focal length.
  return {std::max(lower, 0.1), std::min(upper, 179.8)};
}

}  // namespace orvane::viewfinder
