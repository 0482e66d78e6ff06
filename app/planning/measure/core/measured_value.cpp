/*
 * Works out the spread of a measured length and words it for display, and maps a quality verdict
 * to a colour role. Both texts depend on the two bounds being set, and a not-a-number bound is let
 * through to the formatter rather than hidden.
 */
#include "planning/measure/core/measured_value.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

std::optional<double> MeasuredValue::tolerance() const {
  if (!low || !high) return std::nullopt;
  const double below = std::abs(value - *low);
  const double above = std::abs(*high - value);
  // std::max would hide a not-a-number bound behind the other distance.
  if (std::isnan(below) || std::isnan(above)) return std::nan("");
  // For value 10 with bounds 9.5 and 10.8 the distances are 0.5 and 0.8, so the result is 0.8.
  return std::max(below, above);
}

std::optional<std::string> MeasuredValue::toleranceText(
    const std::function<std::string(double)>& formatDistance) const {
  const auto t = tolerance();
  if (!t || !(*t > 0 || std::isnan(*t))) return std::nullopt;
  return "± " + formatDistance(*t);
}

std::optional<std::string> MeasuredValue::rangeText(const std::function<std::string(double)>& formatDistance) const {
  if (!low || !high) return std::nullopt;
  const double gap = std::abs(*high - *low);
  // The negated comparison with the extra isnan test keeps a not-a-number gap visible.
  if (!(gap >= 0.005 || std::isnan(gap))) return std::nullopt;
  return formatDistance(*low) + " – " + formatDistance(*high);
}

std::optional<MeasuredValue> MeasuredValue::fromTwoEstimates(std::optional<double> a, std::optional<double> b) {
  if (!a && !b) return std::nullopt;
  if (!a || !b) return MeasuredValue{a ? *a : *b, std::nullopt, std::nullopt};
  // std::min and std::max could drop a NaN depending on argument order, so both bounds are set to
  // NaN here.
  if (std::isnan(*a) || std::isnan(*b)) return MeasuredValue{(*a + *b) / 2, std::nan(""), std::nan("")};
  return MeasuredValue{(*a + *b) / 2, std::min(*a, *b), std::max(*a, *b)};
}

MeasureQualityColourRole measureQualityColourRole(MeasureQuality quality) {
  switch (quality) {
    case MeasureQuality::good: return MeasureQualityColourRole::accent;
    case MeasureQuality::fair: return MeasureQualityColourRole::statusCaution;
    case MeasureQuality::poor: return MeasureQualityColourRole::statusBad;
  }
  return MeasureQualityColourRole::accent;
}

}  // namespace orvane::planning
