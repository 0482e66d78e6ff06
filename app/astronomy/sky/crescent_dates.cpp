/*
 * Finds calendar dates tied to a new moon by testing one evening after another and stopping at the
 * first that passes. ummAlQuraMonthStart compares sunset and moonset at a fixed place and offset,
 * and returns the day after the evening; firstHilalDate uses the caller's place and clock with
 * yallopCrescentVisibility, and returns the evening's own date.
 */
#include "astronomy/sky/crescent_dates.h"

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/rise_set_search.h"
#include "base/date_time.h"

namespace orvane::astro::sky {

namespace {

constexpr std::int64_t kHourMilliseconds = 3'600'000;
constexpr double kHilalLitFractionLimit = 0.25;

base::WallClock dateOnly(const base::DateTime& t) { return {t.year(), t.month(), t.day()}; }

}  // namespace

std::optional<base::WallClock> ummAlQuraMonthStart(std::int64_t newMoonMilliseconds) {
  // Adding the offset and reading the sum as UTC yields the local calendar day: a conjunction at
  // 22:00 UTC falls at 01:00 on the next local date.
  const base::DateTime local =
      base::DateTime::fromMillisecondsSinceEpoch(newMoonMilliseconds + kUmmAlQuraUtcOffsetHours * kHourMilliseconds, true);
  const Observer observer{kUmmAlQuraLatitude, kUmmAlQuraLongitude, 0};
  const AstroTime newMoon = astroTimeFromEpochMillis(newMoonMilliseconds);
  for (int j = 0; j < 3; ++j) {
    // Local noon is 09:00 UTC. Starting there makes the first sunset found this day's own.
    const base::DateTime noon = base::DateTime::utc(local.year(), local.month(), local.day() + j, 12 - kUmmAlQuraUtcOffsetHours);
    const AstroTime start = astroTimeFromEpochMillis(noon.millisecondsSinceEpoch());
    const std::optional<AstroTime> sunset = searchRiseSet(Body::Sun, observer, Direction::Set, start, 1);
    const std::optional<AstroTime> moonset = searchRiseSet(Body::Moon, observer, Direction::Set, start, 1);
    if (!sunset || !moonset) continue;
    if (!(newMoon.ut() < sunset->ut()) || !(moonset->ut() > sunset->ut())) continue;
    return dateOnly(base::DateTime::utc(local.year(), local.month(), local.day() + j + 1));
  }
  return std::nullopt;
}

std::optional<HilalDate> firstHilalDate(std::int64_t newMoonMilliseconds, double latitude, double longitude,
                                        const LocalClock& clock) {
  const base::WallClock newMoonDay = clock.readingAt(newMoonMilliseconds);
  for (int j = 0; j <= 3; ++j) {
    const base::DateTime day = base::DateTime::utc(newMoonDay.year, newMoonDay.month, newMoonDay.day + j);
    const base::WallClock date = dateOnly(day);
    const std::int64_t midnight = clock.instantOf(date);
    const std::optional<CrescentVisibility> crescent =
        yallopCrescentVisibility(midnight, latitude, longitude, kHilalLitFractionLimit);
    // A date without a crescent, or with one that is not an evening crescent, passes the search on
    // to the next date.
    if (!crescent || !crescent->evening) continue;
    if (crescent->zone != YallopZone::a && crescent->zone != YallopZone::b) continue;
    return HilalDate{date, *crescent};
  }
  return std::nullopt;
}

}  // namespace orvane::astro::sky
