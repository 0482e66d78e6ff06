#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orvane::planning {

// A length in metres with, where a measurement can work it out, the lowest
// and highest value its inputs allow. Producers set both bounds or neither;
// nothing assumes low ≤ value ≤ high.
struct MeasuredValue {
  double value = 0;
  std::optional<double> low;
  std::optional<double> high;

  // The larger distance from the value to a bound; absent without both
  // bounds, not-a-number when a bound is.
  std::optional<double> tolerance() const;
  // "± " and the tolerance as `formatDistance` writes it; none for a zero
  // tolerance.
  std::optional<std::string> toleranceText(const std::function<std::string(double)>& formatDistance) const;
  // "low – high"; none unless the bounds differ by at least 0.005 m.
  std::optional<std::string> rangeText(const std::function<std::string(double)>& formatDistance) const;

  // The mean of two estimates bounded by them, one estimate alone, or none.
  static std::optional<MeasuredValue> fromTwoEstimates(std::optional<double> a, std::optional<double> b);
};

// How far a measurement can be trusted, best first.
enum class MeasureQuality { good, fair, poor };

// The palette role a verdict is drawn in.
enum class MeasureQualityColourRole { accent, statusCaution, statusBad };
MeasureQualityColourRole measureQualityColourRole(MeasureQuality quality);

}  // namespace orvane::planning
