#include "astronomy/engine/full_moon_names.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/low_precision_sun.h"
#include "astronomy/engine/moon_sky_state.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

constexpr double kFullMoonLitFraction = 0.99;
constexpr double kSupermoonKm = 360000.0;
constexpr std::int32_t kSecondsPerHour = 3600;
constexpr std::int64_t kMicrosecondsPerDay = 86400000000;

// The date n days after a date, by calendar arithmetic.
LocalDate addDaysTo(const LocalDate& date, int days) {
  const base::DateTime t = base::DateTime::utc(date.year, date.month, date.day + days);
  return {static_cast<int>(t.year()), t.month(), t.day()};
}

double litFraction(const LocalDate& date, const MidnightOffset& zone) {
  return moonLitFractionAtLocalMidnight(localMidnight(date, zone));
}

}  // namespace

MidnightOffset fixedMidnightOffset(std::int32_t utcOffsetSeconds) {
  return [utcOffsetSeconds](const LocalDate&) { return utcOffsetSeconds; };
}

base::ZonedDateTime localMidnight(const LocalDate& date, const MidnightOffset& zone) {
  return base::ZonedDateTime::fromWallClock({date.year, date.month, date.day}, zone(date));
}

double sunApparentLongitudeAt(const base::ZonedDateTime& dateTime) {
  const double t = (julianDay(dateTime) - 2451545.0) / 36525.0;
  return base::normalizeDegrees(approxSunApparentLongitude(t));
}

double moonLitFractionAtLocalMidnight(const base::ZonedDateTime& dateTime) {
  const base::WallClock f = dateTime.wallClock();
  const double zoneHours = static_cast<double>(dateTime.offsetSeconds() / kSecondsPerHour);
  const MoonSkyState moon = computeMoonSkyState(0.0, 0.0, f.year, f.month, f.day, 0, 0, 0.0, zoneHours, 0);
  return (1.0 + std::cos(moon.phaseAngle * base::kPi / 180.0)) / 2.0;
}

bool isFullMoonDay(const LocalDate& date, const MidnightOffset& zone) {
  const double today = litFraction(date, zone);
  if (today < kFullMoonLitFraction) return false;
  return today >= litFraction(addDaysTo(date, -1), zone) && today >= litFraction(addDaysTo(date, 1), zone);
}

bool isBlueMoonDay(const LocalDate& date, const MidnightOffset& zone) {
  for (int j = 28; j <= 31; ++j) {
    const LocalDate earlier = addDaysTo(date, -j);
    if (earlier.year == date.year && earlier.month == date.month && isFullMoonDay(earlier, zone)) return true;
  }
  return false;
}

std::optional<int> seasonQuarterEnteredAfter(const LocalDate& date, const MidnightOffset& zone) {
  const double a = sunApparentLongitudeAt(localMidnight(date, zone));
  const double b = sunApparentLongitudeAt(localMidnight(addDaysTo(date, 1), zone));
  const int qa = static_cast<int>(std::floor(a / 90.0));
  const int qb = static_cast<int>(std::floor(b / 90.0)) % 4;
  if (qb == qa) return std::nullopt;
  return qb;
}

std::optional<LocalDate> septemberEquinoxDay(int year, const MidnightOffset& zone) {
  for (int day = 19; day <= 25; ++day) {
    const LocalDate date{year, 9, day};
    if (seasonQuarterEnteredAfter(date, zone) == 2) return date;
  }
  return std::nullopt;
}

std::optional<LocalDate> firstFullMoonDayOfMonth(int year, int month, const MidnightOffset& zone) {
  const int length = addDaysTo({year, month + 1, 1}, -1).day;
  for (int day = 1; day <= length; ++day) {
    const LocalDate date{year, month, day};
    if (isFullMoonDay(date, zone)) return date;
  }
  return std::nullopt;
}

bool isHarvestMoonDay(const LocalDate& date, const MidnightOffset& zone) {
  if (date.month != 9 && date.month != 10) return false;
  const std::optional<LocalDate> equinox = septemberEquinoxDay(date.year, zone);
  if (!equinox) return false;
  const std::int64_t equinoxUs = localMidnight(*equinox, zone).microsecondsSinceEpoch();
  std::optional<LocalDate> nearest;
  std::int64_t nearestDays = 0;
  for (int month : {9, 10}) {
    const std::optional<LocalDate> candidate = firstFullMoonDayOfMonth(date.year, month, zone);
    if (!candidate) continue;
    // Elapsed time in whole days: a daylight-saving change in between can cost a day.
    const std::int64_t days =
        std::llabs((localMidnight(*candidate, zone).microsecondsSinceEpoch() - equinoxUs) / kMicrosecondsPerDay);
    if (!nearest || days < nearestDays) {
      nearest = candidate;
      nearestDays = days;
    }
  }
  return nearest && nearest->month == date.month && nearest->day == date.day;
}

double moonDistanceAtLocalMidnight(const LocalDate& date, const MidnightOffset& zone) {
  const double zoneHours = static_cast<double>(zone(date) / kSecondsPerHour);
  return computeMoonSkyState(0.0, 0.0, date.year, date.month, date.day, 0, 0, 0.0, zoneHours, 0).distanceKm;
}

std::string fullMoonMonthName(int month) {
  static const std::array<const char*, 11> kKeys = {
      "full_moon_wolf",   "full_moon_snow", "full_moon_worm",     "full_moon_pink",
      "full_moon_flower", "full_moon_strawberry", "full_moon_buck", "full_moon_sturgeon",
      "full_moon_corn",   "full_moon_hunter",     "full_moon_beaver"};
  if (month >= 1 && month <= 11) return kKeys[static_cast<std::size_t>(month - 1)];
  return "full_moon_cold";
}

std::optional<FullMoonName> fullMoonName(std::string_view languageCode, const base::ZonedDateTime& dateTime,
                                         const MidnightOffset& zone) {
  if (languageCode != "en") return std::nullopt;
  const LocalDate date{static_cast<int>(dateTime.year()), dateTime.month(), dateTime.day()};
  if (!isFullMoonDay(date, zone)) return std::nullopt;
  std::string key;
  if (isBlueMoonDay(date, zone)) key = "full_moon_blue";
  else if (isHarvestMoonDay(date, zone)) key = "full_moon_harvest";
  else key = fullMoonMonthName(date.month);
  return FullMoonName{key, moonDistanceAtLocalMidnight(date, zone) <= kSupermoonKm};
}

std::string englishFullMoonText(const FullMoonName& name) {
  static const std::array<std::pair<const char*, const char*>, 14> kTexts = {{
      {"full_moon_wolf", "Wolf Moon"},          {"full_moon_snow", "Snow Moon"},
      {"full_moon_worm", "Worm Moon"},          {"full_moon_pink", "Pink Moon"},
      {"full_moon_flower", "Flower Moon"},      {"full_moon_strawberry", "Strawberry Moon"},
      {"full_moon_buck", "Buck Moon"},          {"full_moon_sturgeon", "Sturgeon Moon"},
      {"full_moon_corn", "Corn Moon"},          {"full_moon_hunter", "Hunter's Moon"},
      {"full_moon_beaver", "Beaver Moon"},      {"full_moon_cold", "Cold Moon"},
      {"full_moon_blue", "Blue Moon"},          {"full_moon_harvest", "Harvest Moon"},
  }};
  std::string text;
  for (const auto& [key, english] : kTexts)
    if (name.key == key) text = english;
  return name.super ? "Super " + text : text;
}

}  // namespace orvane::astro
