#include "base/calendar_date.h"

#include <cstdio>

#include "base/civil_calendar.h"

namespace orvane::base {

CalendarDate CalendarDate::fromDaysSinceEpoch(std::int64_t days) {
  // Inverse of daysFromCivil (H. Hinnant, "civil_from_days").
  const std::int64_t z = days + 719468;
  const std::int64_t era = base::floorDivide(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t marchMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * marchMonth + 2) / 5 + 1);
  const int month = static_cast<int>(marchMonth < 10 ? marchMonth + 3 : marchMonth - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

CalendarDate CalendarDate::normalised(std::int64_t year, std::int64_t month, std::int64_t day) {
  return fromDaysSinceEpoch(base::daysFromCivil(year, month, day));
}

std::int64_t CalendarDate::daysSinceEpoch() const { return base::daysFromCivil(year, month, day); }

int CalendarDate::weekdayFromSunday() const {
  // 1970-01-01 was a Thursday.
  const std::int64_t days = daysSinceEpoch();
  return static_cast<int>(days + 4 - base::floorDivide(days + 4, 7) * 7);
}

std::string CalendarDate::isoText() const {
  char text[48];
  if (year < 0) {
    std::snprintf(text, sizeof text, "-%04lld-%02d-%02d", static_cast<long long>(-year), month, day);
  } else {
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(year), month, day);
  }
  return text;
}

}  // namespace orvane::base
