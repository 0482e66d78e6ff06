#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/wall_clock.h"

namespace orvane::base {

// A failure of the time-zone rules: a name the database does not hold, or a
// wall-clock reading that a clock change skips when the policy rejects it.
class ZoneRulesError : public std::runtime_error {
 public:
  enum class Kind { unknownZone, skippedWallClock };
  ZoneRulesError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// What a wall-clock reading means when a clock change skips it (spring gap).
enum class SkippedWallClock {
  moveForward,  // the reading moved on by the length of the gap: 02:30 in a one-hour gap reads 03:30
  reject,       // ZoneRulesError{skippedWallClock}
};
// Which instant a reading means when a clock change repeats it (autumn fold).
enum class RepeatedWallClock { earlier, later };

struct WallClockPolicy {
  SkippedWallClock skipped = SkippedWallClock::moveForward;
  RepeatedWallClock repeated = RepeatedWallClock::earlier;
};

// One zone of the IANA rules database ("Europe/Berlin").
class IanaZone {
 public:
  virtual ~IanaZone() = default;

  virtual std::string_view name() const = 0;
  // The zone's offset from UTC at the instant (microseconds since the epoch),
  // in seconds, east positive: +19800 in Asia/Kolkata.
  virtual std::int32_t offsetSecondsAt(std::int64_t utcMicroseconds) const = 0;
  // The zone's abbreviation at the instant ("CEST", "+03"); empty where the
  // rules source has none.
  virtual std::string abbreviationAt(std::int64_t /*utcMicroseconds*/) const { return {}; }

  // The instant (microseconds since the epoch) at which the zone's clocks show
  // the reading; skipped and repeated readings are resolved by the policy.
  // Throws std::out_of_range past the DateTime range, ZoneRulesError when the
  // policy rejects a skipped reading.
  std::int64_t utcFromWallClock(const WallClock& reading, WallClockPolicy policy = {}) const;
};

// The IANA time-zone rules database.
class ZoneRules {
 public:
  virtual ~ZoneRules() = default;

  // The zone of an IANA name; throws ZoneRulesError{unknownZone} for a name
  // that the database does not hold.
  virtual std::shared_ptr<const IanaZone> findZone(std::string_view ianaName) const = 0;
};

}  // namespace orvane::base
