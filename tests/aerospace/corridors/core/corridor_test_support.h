#pragma once

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_records.h"
#include "base/zone_rules.h"

namespace orvane::aerospace::testing {

// A zone with one clock change: `before` seconds east of UTC until the
// instant `changeUs` (microseconds since the epoch), `after` from then on.
class OneChangeZone : public base::IanaZone {
 public:
  OneChangeZone(std::int32_t before, std::int32_t after, std::int64_t changeUs)
      : before_(before), after_(after), change_(changeUs) {}
  std::string_view name() const override { return "Test/OneChange"; }
  std::int32_t offsetSecondsAt(std::int64_t utcMicroseconds) const override {
    return utcMicroseconds < change_ ? before_ : after_;
  }

 private:
  std::int32_t before_;
  std::int32_t after_;
  std::int64_t change_;
};

// An eastbound section 2 km wide at 30,000 to 40,000 ft centred `eastKm`
// east of the point 20 km due north of (0, 0).
inline CorridorSection eastboundSectionNorthOfOrigin(double eastKm = 0) {
  const common::GeoPoint north = corridorDestinationPoint(20, 0, 0, 0);
  const common::GeoPoint centre = corridorDestinationPoint(eastKm, north.latitude, north.longitude, std::numbers::pi / 2);
  CorridorSection s;
  s.latitude = centre.latitude;
  s.longitude = centre.longitude;
  s.bearing = std::numbers::pi / 2;
  s.left = -1;
  s.right = 1;
  s.low = 30000;
  s.median = 35000;
  s.high = 40000;
  return s;
}

inline std::shared_ptr<const base::IanaZone> fixedZone(std::int32_t offsetSeconds) {
  return std::make_shared<OneChangeZone>(offsetSeconds, offsetSeconds, 0);
}

}  // namespace orvane::aerospace::testing
