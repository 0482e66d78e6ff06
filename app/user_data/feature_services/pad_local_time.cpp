#include "user_data/feature_services/pad_local_time.h"

#include <exception>

#include "base/zoned_date_time.h"
#include "common/format/date_formatters.h"
#include "platform/core/log.h"
#include "platform/core/qt_zone_rules.h"

namespace orvane::user_data {

std::optional<std::string> padLocalTimeLabel(const std::optional<std::string>& padTimeZone,
                                             const std::optional<base::DateTime>& time,
                                             const common::FormatContext& context) {
  if (!padTimeZone || padTimeZone->empty() || !time) return std::nullopt;
  try {
    const std::shared_ptr<const base::IanaZone> zone = platform::systemZoneRules()->findZone(*padTimeZone);
    const std::int64_t at = time->microsecondsSinceEpoch();
    const base::ZonedDateTime pad(at, zone->offsetSecondsAt(at));
    const base::ZonedDateTime device(time->toLocal());
    if (pad.hour() == device.hour() && pad.minute() == device.minute() && pad.day() == device.day()) {
      return std::nullopt;
    }
    // The formatters print a date-time's own fields: the pad's reading as UTC fields.
    const base::DateTime reading = base::DateTime::utc(pad.year(), pad.month(), pad.day(), pad.hour(), pad.minute(),
                                                       pad.second());
    std::string label = common::formatMonthDay(context, reading) + "  " + common::formatClockTime(context, reading);
    const std::string abbreviation = zone->abbreviationAt(at);
    if (!abbreviation.empty()) label += " " + abbreviation;
    return label;
  } catch (const std::exception& error) {
    platform::logLine("[rockets] no pad time for zone " + *padTimeZone + ": " + error.what());
    return std::nullopt;
  }
}

}  // namespace orvane::user_data
