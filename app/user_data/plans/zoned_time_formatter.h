#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/duration.h"
#include "base/zone_rules.h"
#include "base/zoned_date_time.h"
#include "common/format/format_context.h"

namespace orvane::user_data {

// Writes the times of a plan (ms since the epoch) in the zone of its place,
// adding a zone label where it helps. Without a zone it writes device-local
// times and never adds a label.
class ZonedTimeFormatter {
 public:
  explicit ZonedTimeFormatter(std::shared_ptr<const base::IanaZone> zone = nullptr) : zone_(std::move(zone)) {}

  const std::shared_ptr<const base::IanaZone>& zone() const { return zone_; }

  // The instant in the zone; the device's local time without a zone or where
  // the zone's reading would leave the date-time range.
  base::ZonedDateTime zonedDateTime(std::int64_t millisecondsSinceEpoch) const;

  // Date and time: the date by the user's date format (else the locale's
  // "yMMMd"), a space and the time of day; with seconds by the clock format
  // (military 143005, the locale's 12-hour pattern, else "Hms").
  std::string formatPlanDateTime(std::int64_t millisecondsSinceEpoch, const common::FormatContext& format,
                                 bool withSeconds = false) const;
  // formatPlanDateTime, then a space and the zone label when there is one.
  std::string formatPlanDateTimeWithZone(std::int64_t millisecondsSinceEpoch, const common::FormatContext& format,
                                         bool withSeconds = false) const;
  // Date and time without seconds; the zone label only when the zone's offset
  // at that moment differs from the device's.
  std::string formatPlanDateTimeZoneIfForeign(std::int64_t millisecondsSinceEpoch,
                                              const common::FormatContext& format) const;

  // The zone's abbreviation at the moment when it begins with an ASCII
  // letter ("CEST"), else its UTC offset ("UTC+3"); none without a zone.
  std::optional<std::string> zoneLabel(std::int64_t millisecondsSinceEpoch) const;
  // Whether the zone's offset at the moment differs from the device's; false
  // without a zone.
  bool zoneOffsetDiffers(std::int64_t millisecondsSinceEpoch) const;

 private:
  std::shared_ptr<const base::IanaZone> zone_;
};

// The shared formatter without a zone, for callers that have no place.
const ZonedTimeFormatter& defaultZonedTimeFormatter();

// "UTC" for a zero offset, else "UTC", the sign and the hours, with ":" and
// two-digit minutes when there are any (UTC+5:30, UTC-3, UTC+0:45). Whole
// minutes, truncated toward zero.
std::string formatUtcOffset(base::Duration offset);

// The time of day of the date-time's own fields in a narrow form: military
// HHmm, else hours and minutes with ":" on the 24-hour or 12-hour clock
// (no day period), as the clock format and the locale choose.
std::string formatClockTimeCompact(const common::FormatContext& format, const base::DateTime& time);

// Whether both date-times fall on the same calendar day (their own fields).
bool isSameCalendarDay(const base::DateTime& a, const base::DateTime& b);

}  // namespace orvane::user_data
