/*
 * Turns an element set's YYDDD.dddddddd epoch field into a Julian date, then a UTC instant, and
 * finally the signed minutes from that epoch to a requested time. The functions chain in that
 * order and keep no state between calls. The year-and-day formula also serves the way back, where
 * it supplies the start of the year.
 */
#include "aerospace/satellites/core/sgp4_time.h"

#include <cmath>
#include <cstdint>

namespace orvane::aerospace {
namespace {

// Integer division rounding toward minus infinity.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // C++ division truncates toward zero, so an inexact negative quotient is lowered by one: -1 /
  // 100 gives -1, not 0.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

int tleEpochYear(double epoch) {
  const int yy = static_cast<int>(std::floor(epoch / 1000.0));
  return yy < 57 ? 2000 + yy : 1900 + yy;
}

double tleEpochDayOfYear(double epoch) { return epoch - 1000.0 * std::floor(epoch / 1000.0); }

JulianDate julianDateOfYearDay(int year, double dayOfYear) {
  const std::int64_t y = year - 1;
  // Year 2000, day 1.0: 730134 + 428 + 1720994.5 - 13 + 1 = 2451544.5.
  const double days = std::floor(365.25 * static_cast<double>(y)) + 428 + 1720994.5 +
                      static_cast<double>(floorDiv(y, 400) - floorDiv(y, 100) + 2) + dayOfYear;
  return {days};
}

JulianDate tleEpochToJulianDate(double epoch) {
  return julianDateOfYearDay(tleEpochYear(epoch), tleEpochDayOfYear(epoch));
}

base::DateTime julianDateToDateTime(JulianDate date) {
  // Meeus' calendar algorithm, of which only the year is used.
  const double z = std::trunc(date.days + 0.5);
  const double alpha = std::trunc((z - 1867216.25) / 36524.25);
  const double b = z + alpha - std::floor(alpha / 4) + 1525;
  const double c = std::trunc((b - 122.1) / 365.25);
  const double e = std::trunc((b - std::trunc(365.25 * c)) / 30.6001);
  const int month = static_cast<int>(e > 13 ? e - 13 : e - 1);
  // The algorithm's year begins in March, so January and February take one year more.
  const int year = static_cast<int>(month < 3 ? c - 4715 : c - 4716);
  // Day and time are carried as an offset from 1 January, so the month matters only for picking
  // the year.
  const double micros = (date.days - julianDateOfYearDay(year, 1.0).days) * 86'400'000'000.0;
  return base::DateTime::utc(year).add(base::Duration::microseconds(static_cast<std::int64_t>(std::trunc(micros))));
}

double minutesSinceEpoch(const TleElements& elements, const base::DateTime& instant) {
  const base::DateTime epochInstant = julianDateToDateTime(tleEpochToJulianDate(elements.epoch));
  return static_cast<double>(instant.microsecondsSinceEpoch() - epochInstant.microsecondsSinceEpoch()) / 60'000'000.0;
}

}  // namespace orvane::aerospace
