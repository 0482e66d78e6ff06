#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/wall_clock.h"
#include "base/zone_rules.h"

namespace orvane::planning {

// A copy of the selected display time zone that travels with a computation
// to a worker thread, so that its wall clocks are those the UI shows: a zone
// of the rules database, or a fixed UTC offset in whole minutes, or neither
// (the device's zone). At most one of the two is set.
struct EphemerisZoneOverride {
  std::shared_ptr<const base::IanaZone> zone;
  std::optional<int> fixedOffsetMinutes;

  bool isDeviceZone() const { return !zone && !fixedOffsetMinutes; }
  // The zone's IANA name, or none for a fixed offset and the device's zone.
  std::optional<std::string> zoneName() const;

  // The zone's offset from UTC at the instant (microseconds since the epoch),
  // seconds east positive.
  std::int32_t offsetSecondsAt(std::int64_t utcMicroseconds) const;
  // The reading of the zone's clocks at the instant.
  base::WallClock wallClockAt(std::int64_t utcMicroseconds) const;
  // The instant at which the zone's clocks show the reading: a reading that a
  // clock change skips is moved on by the change, one it repeats means the
  // earlier instant. Throws std::out_of_range past the date-time range.
  std::int64_t instantOfWallClock(const base::WallClock& reading) const;

  // Same zone (by name) and same offset.
  friend bool operator==(const EphemerisZoneOverride& a, const EphemerisZoneOverride& b) {
    return a.fixedOffsetMinutes == b.fixedOffsetMinutes && a.zoneName() == b.zoneName();
  }
};

// The UTC offset in hours of the zone at the instant, as the day searches take it.
double zoneOffsetHoursAt(const EphemerisZoneOverride& zone, std::int64_t utcMicroseconds);

}  // namespace orvane::planning
