#pragma once

namespace orvane::common::inline sky {

// One cell of an OVATION aurora forecast: longitude and latitude in degrees and
// the forecast value the service gives (a probability in percent).
struct AuroraGridPoint {
  double longitude = 0;
  double latitude = 0;
  double value = 0;
  friend bool operator==(const AuroraGridPoint&, const AuroraGridPoint&) = default;
};

}  // namespace orvane::common::sky
