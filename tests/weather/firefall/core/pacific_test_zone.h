#pragma once

#include <string_view>

#include "base/date_time.h"
#include "base/duration.h"
#include "base/zone_rules.h"

namespace orvane::weather::testing {

// US Pacific time by the rules in force since 2007: UTC-8, and UTC-7 from
// 02:00 on the second Sunday of March to 02:00 on the first Sunday of
// November. Enough for the years the tests look at.
class PacificTestZone : public base::IanaZone {
 public:
  std::string_view name() const override { return "America/Los_Angeles"; }
  std::int32_t offsetSecondsAt(std::int64_t utcMicroseconds) const override {
    const std::int64_t year = base::DateTime::fromMicrosecondsSinceEpoch(utcMicroseconds, true).year();
    const std::int64_t start = sunday(year, 3, 2).add(base::Duration::hours(10)).microsecondsSinceEpoch();
    const std::int64_t end = sunday(year, 11, 1).add(base::Duration::hours(9)).microsecondsSinceEpoch();
    return utcMicroseconds >= start && utcMicroseconds < end ? -7 * 3600 : -8 * 3600;
  }

 private:
  // The nth Sunday of the month, 00:00 UTC.
  static base::DateTime sunday(std::int64_t year, int month, int nth) {
    const base::DateTime first = base::DateTime::utc(year, month, 1);
    const int firstSunday = 1 + (7 - first.weekday()) % 7;
    return base::DateTime::utc(year, month, firstSunday + 7 * (nth - 1));
  }
};

inline const PacificTestZone& pacificZone() {
  static const PacificTestZone zone;
  return zone;
}

}  // namespace orvane::weather::testing
