#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/zoned_date_time.h"

namespace orvane::astro {

// A calendar date of the local zone.
struct LocalDate {
  int year;
  int month;
  int day;
  friend bool operator==(const LocalDate&, const LocalDate&) = default;
};

// The local zone's UTC offset (seconds east of UTC) in force at the midnight
// that starts a local date. The app passes its display zone; a fixed offset serves tests.
using MidnightOffset = std::function<std::int32_t(const LocalDate&)>;

// A zone with one offset all year.
MidnightOffset fixedMidnightOffset(std::int32_t utcOffsetSeconds);

// The traditional name of a full moon: the text key of the name (e.g.
// "full_moon_wolf") and whether the "Super " form applies.
struct FullMoonName {
  std::string key;
  bool super;
  friend bool operator==(const FullMoonName&, const FullMoonName&) = default;
};

// The name of the full moon on the local date of a date-time, for English
// only (languageCode "en"); none on other days and in other languages.
std::optional<FullMoonName> fullMoonName(std::string_view languageCode, const base::ZonedDateTime& dateTime,
                                         const MidnightOffset& zone);
// The English text of a name ("Super Wolf Moon", "Harvest Moon").
std::string englishFullMoonText(const FullMoonName& name);
// The key of a month's name; 12 and any number outside 1..11 give "full_moon_cold".
std::string fullMoonMonthName(int month);
// Whether the date is the full moon nearest the September equinox.
bool isHarvestMoonDay(const LocalDate& date, const MidnightOffset& zone);
// The first full-moon day of a month, or none.
std::optional<LocalDate> firstFullMoonDayOfMonth(int year, int month, const MidnightOffset& zone);
// The day of September 19 to 25 on which the Sun enters its third season quarter, or none.
std::optional<LocalDate> septemberEquinoxDay(int year, const MidnightOffset& zone);
// The season quarter (0 from the March equinox … 3 from the December solstice)
// that begins between the date's midnight and the next one, or none.
std::optional<int> seasonQuarterEnteredAfter(const LocalDate& date, const MidnightOffset& zone);
// The Moon's geocentric distance in km at the date's local midnight.
double moonDistanceAtLocalMidnight(const LocalDate& date, const MidnightOffset& zone);

// The Sun's apparent ecliptic longitude (low precision), degrees [0, 360).
double sunApparentLongitudeAt(const base::ZonedDateTime& dateTime);
// The Moon's lit fraction at the date-time's local midnight (its own offset, whole hours).
double moonLitFractionAtLocalMidnight(const base::ZonedDateTime& dateTime);
// Whether the Moon's lit fraction at the date's midnight is at least 0.99 and
// no less than at the midnights before and after.
bool isFullMoonDay(const LocalDate& date, const MidnightOffset& zone);
// Whether another full-moon day lies 28 to 31 days earlier in the same month.
bool isBlueMoonDay(const LocalDate& date, const MidnightOffset& zone);
// The local midnight that starts a date.
base::ZonedDateTime localMidnight(const LocalDate& date, const MidnightOffset& zone);

}  // namespace orvane::astro
