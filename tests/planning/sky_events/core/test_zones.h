#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/zone_rules.h"
#include "planning/sky_events/core/ephemeris_zone_override.h"

namespace orvane::planning::testing {

// A zone with one clock change: `before` seconds east of UTC until the
// instant `change` (microseconds), `after` from then on.
class OneChangeZone : public base::IanaZone {
 public:
  OneChangeZone(std::string name, std::int32_t before, std::int32_t after, std::int64_t change)
      : name_(std::move(name)), before_(before), after_(after), change_(change) {}
  std::string_view name() const override { return name_; }
  std::int32_t offsetSecondsAt(std::int64_t utcMicroseconds) const override {
    return utcMicroseconds < change_ ? before_ : after_;
  }

 private:
  std::string name_;
  std::int32_t before_;
  std::int32_t after_;
  std::int64_t change_;
};

inline EphemerisZoneOverride fixedZone(int minutes) {
  EphemerisZoneOverride zone;
  zone.fixedOffsetMinutes = minutes;
  return zone;
}

inline EphemerisZoneOverride zoneOf(std::shared_ptr<const base::IanaZone> iana) {
  EphemerisZoneOverride zone;
  zone.zone = std::move(iana);
  return zone;
}

}  // namespace orvane::planning::testing
