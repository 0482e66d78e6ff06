/*
 * Does the calendar and index arithmetic for geomagnetic data: dates to and from epoch
 * milliseconds, day keys, Bartels rotations and Ap values. Date conversions meet in
 * ofMilliseconds, which plusDays, checked and dayOfYearKeyOfMilliseconds all use, so carrying over
 * month and year ends is done in one place.
 */
#include "weather/space_weather/core/geomagnetic_day.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/civil_calendar.h"

namespace orvane::weather {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kRotationMs = 27 * kDayMs;  // 2,332,800,000 ms
// 1832-02-08 00:00 UTC, the start of Bartels rotation 1.
constexpr std::int64_t kBartelsEpochMs = base::daysFromCivil(1832, 2, 8) * kDayMs;

}  // namespace

std::int64_t SpaceWeatherDate::millisecondsSinceEpoch() const { return base::daysFromCivil(year, month, day) * kDayMs; }

int SpaceWeatherDate::dayOfYear() const {
  return static_cast<int>(base::daysFromCivil(year, month, day) - base::daysFromCivil(year, 1, 1)) + 1;
}

SpaceWeatherDate SpaceWeatherDate::plusDays(int days) const {
  return ofMilliseconds(millisecondsSinceEpoch() + static_cast<std::int64_t>(days) * kDayMs);
}

SpaceWeatherDate SpaceWeatherDate::ofMilliseconds(std::int64_t milliseconds) {
  // Days to civil date (Hinnant's civil_from_days).
  const std::int64_t z = base::floorDivide(milliseconds, kDayMs) + 719468;
  // Floor division keeps doe within 0..146096 for dates before the epoch too. Years are counted
  // from March here, which puts the leap day last.
  const std::int64_t era = base::floorDivide(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March, so 10 and 11 are January and February of the next civil year. Day
  // 0 of the epoch gives mp 10, month 1 and year 369 + 1600 + 1 = 1970.
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const std::int64_t year = yoe + era * 400 + (month <= 2);
  return {static_cast<int>(year), month, day};
}

std::optional<SpaceWeatherDate> SpaceWeatherDate::checked(long long year, long long month, long long day) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < -100000 || year > 100000) return std::nullopt;
  // The round trip normalises the day: 30 February 2026 becomes 2 March.
  return ofMilliseconds(base::daysFromCivil(year, month, day) * kDayMs);
}

int dayOfYearKey(const SpaceWeatherDate& date) { return date.year * 1000 + date.dayOfYear(); }

int dayOfYearKeyOfMilliseconds(std::int64_t milliseconds) {
  return dayOfYearKey(SpaceWeatherDate::ofMilliseconds(milliseconds));
}

BartelsRotation bartelsRotation(std::int64_t milliseconds) {
  const std::int64_t since = milliseconds - kBartelsEpochMs;
  // The remainder is negative before the epoch, so a rotation is added: 1 ms before it gives day
  // 27 of rotation 0.
  const std::int64_t within = ((since % kRotationMs) + kRotationMs) % kRotationMs;
  return {base::floorDivide(since, kRotationMs) + 1, static_cast<int>(within / kDayMs) + 1};
}

int bartelsDay(std::int64_t milliseconds) { return bartelsRotation(milliseconds).day; }

double kpFromAp(int ap) {
  if (ap < 0) return 0;
  if (ap > 400) return 9;
  // (Kp, lowest ap) of each band; the band ends where the next begins.
  static constexpr std::array<int, 11> kBandLow = {0, 3, 6, 10, 21, 41, 71, 121, 201, 331, 400};
  // From the top band down, the first lower bound reached is the right band: ap 15 gives 3 + 5/11,
  // about 3.45.
  for (int k = 9; k >= 0; --k) {
    if (ap >= kBandLow[k]) {
      // Ap 400 would reach 10 by the band formula; Kp ends at 9.
      return std::min(9.0, k + static_cast<double>(ap - kBandLow[k]) / (kBandLow[k + 1] - kBandLow[k]));
    }
  }
  return 0;
}

std::optional<int> roundedMeanAp(const std::vector<std::optional<int>>& values) {
  double sum = 0;
  int count = 0;
  for (const auto& value : values) {
    // Missing values do not count as zero: 3, none and 4 average to 3.5 and give 4.
    if (!value) continue;
    sum += *value;
    ++count;
  }
  if (count == 0) return std::nullopt;
  return static_cast<int>(std::round(sum / count));
}

}  // namespace orvane::weather
