/*
 * Does the calendar arithmetic behind an instant kept as UTC microseconds plus a zone offset.
 * Fields become an instant through daysFromCivil and utc, with local and utcFromLocalFields then
 * subtracting the offset; fields() goes the other way, adding the offset before it splits off the
 * days. The offset changes how an instant is read, not which instant is meant. Divisions that may
 * meet times before 1970 go through floorDiv.
 */
#include "astronomy/engine/zoned_date_time.h"

#include <cmath>

namespace orvane::astro {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;
constexpr std::int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;

// C++ division truncates towards zero; this steps down by one when a remainder is left and the
// signs differ, so -1 / 1000 gives -1 and not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Normalise the month first so that month 13 or 0 rolls into the next or previous year.
  year += floorDiv(month - 1, 12);
  // Month 13 becomes 1 and month 0 becomes 12. The year has to be adjusted first, because this
  // line overwrites the month that adjustment depends on.
  month = month - 1 - 12 * floorDiv(month - 1, 12) + 1;
  // Howard Hinnant's days_from_civil: eras of 400 years starting on March 1.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = floorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  // Counting from March puts the leap day at the end of the year, so no month start depends on it:
  // 1 March gives 0 and 1 April (153 + 2) / 5 = 31.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 146097 is the number of days in 400 years, and 719468 the days from 1 March of year 0 to 1
  // January 1970, so that date gives 0.
  return era * 146097 + dayOfEra - 719468;
}

ZonedDateTime ZonedDateTime::fromMicrosecondsSinceEpoch(std::int64_t microseconds,
                                                        std::int64_t utcOffsetMicroseconds) {
  return ZonedDateTime(microseconds, utcOffsetMicroseconds);
}

ZonedDateTime ZonedDateTime::fromMillisecondsSinceEpoch(std::int64_t milliseconds,
                                                        std::int64_t utcOffsetMicroseconds) {
  return ZonedDateTime(milliseconds * 1000, utcOffsetMicroseconds);
}

ZonedDateTime ZonedDateTime::utc(int year, int month, int day, int hour, int minute, int second,
                                 int millisecond, int microsecond) {
  // The day is added as a plain count from the first of the month, so day 0 or day 32 lands in a
  // neighbouring month.
  const std::int64_t days = daysFromCivil(year, month, 1) + (day - 1);
  const std::int64_t micros = days * kMicrosPerDay +
                              ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) *
                                  kMicrosPerSecond +
                              static_cast<std::int64_t>(millisecond) * 1000 + microsecond;
  return ZonedDateTime(micros, 0);
}

ZonedDateTime ZonedDateTime::local(const CivilFields& f, std::int64_t utcOffsetMicroseconds) {
  const ZonedDateTime asUtc =
      utc(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond, f.microsecond);
  // 12:00 in a zone three hours ahead is 09:00 UTC, hence the minus.
  return ZonedDateTime(asUtc.microseconds_ - utcOffsetMicroseconds, utcOffsetMicroseconds);
}

std::int64_t ZonedDateTime::millisecondsSinceEpoch() const {
  return floorDiv(microseconds_, 1000);
}

CivilFields ZonedDateTime::fields() const {
  const std::int64_t local = microseconds_ + offset_;
  const std::int64_t days = floorDiv(local, kMicrosPerDay);
  // Floored days keep rest between 0 and one microsecond less than a day, even before 1970: -1
  // microsecond gives day -1 and 23:59:59.999999.
  std::int64_t rest = local - days * kMicrosPerDay;
  // Howard Hinnant's civil_from_days.
  const std::int64_t z = days + 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  // The correction terms take out the leap days, so that dividing by 365 does not reach the next
  // year too early.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  CivilFields f;
  f.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  f.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close a March-based year, so they belong to the next civil year.
  f.year = static_cast<int>(yearOfEra + era * 400 + (f.month <= 2 ? 1 : 0));
  f.hour = static_cast<int>(rest / (3600 * kMicrosPerSecond));
  rest -= static_cast<std::int64_t>(f.hour) * 3600 * kMicrosPerSecond;
  f.minute = static_cast<int>(rest / (60 * kMicrosPerSecond));
  rest -= static_cast<std::int64_t>(f.minute) * 60 * kMicrosPerSecond;
  f.second = static_cast<int>(rest / kMicrosPerSecond);
  rest -= static_cast<std::int64_t>(f.second) * kMicrosPerSecond;
  f.millisecond = static_cast<int>(rest / 1000);
  f.microsecond = static_cast<int>(rest % 1000);
  return f;
}

ZonedDateTime utcFromLocalFields(int year, int month, int day, int hour, int minute,
                                 int daylightOffsetHours, double seconds, double zoneOffsetHours) {
  const double wholeSeconds = std::floor(seconds);
  // For -0.25 seconds the floor is -1 and the fraction 750000 microseconds, so the fraction is
  // never negative.
  const auto fractionMicros = static_cast<std::int64_t>(std::llround((seconds - wholeSeconds) * 1e6));
  const ZonedDateTime fieldsAsUtc =
      ZonedDateTime::utc(year, month, day, hour, minute, static_cast<int>(wholeSeconds));
  const auto shift = static_cast<std::int64_t>(
      std::llround((zoneOffsetHours + daylightOffsetHours) * 3600.0 * 1e6));
  return ZonedDateTime::fromMicrosecondsSinceEpoch(
      fieldsAsUtc.microsecondsSinceEpoch() + fractionMicros - shift);
}

double timeZoneOffsetHours(const ZonedDateTime& dateTime) {
  const std::int64_t wholeMinutes = dateTime.utcOffsetMicroseconds() / 60000000;
  return static_cast<double>(wholeMinutes) / 60.0;
}

}  // namespace orvane::astro
