#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::camera {

// What the focus strip shows of the lens: a distance or a position, and its unit.
struct FocusReadout {
  std::string text;
  std::string unit;

  bool operator==(const FocusReadout&) const = default;
};

// The readout of a focus distance (millimetres; infinite or NaN reads "∞" m)
// or else a focus position (0 to 100, "%"); none without either. Metric
// distances keep one decimal below 10 m, US ones (feet) below 3 m.
std::optional<FocusReadout> focusReadout(std::optional<double> distanceMillimetres,
                                         std::optional<std::int64_t> position, bool usUnits);

}  // namespace orvane::camera
