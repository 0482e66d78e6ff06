#include "aerospace/satellites/core/sgp4_time.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvane::aerospace {
namespace {

// The year of an epoch field by the two-digit rule, kept a double so that an
// epoch field no element set has (1e300) cannot overflow an integer.
double epochYear(double epoch) {
  const double yy = std::floor(epoch / 1000.0);
  return yy < 57 ? 2000 + yy : 1900 + yy;
}

// The Julian date of a year and day; integer divisions are floored.
double julianDays(double year, double dayOfYear) {
  const double y = year - 1;
  return std::floor(365.25 * y) + 428 + 1720994.5 + (std::floor(y / 400) - std::floor(y / 100) + 2) + dayOfYear;
}

}  // namespace

int tleEpochYear(double epoch) { return static_cast<int>(std::clamp(epochYear(epoch), -1e9, 1e9)); }

double tleEpochDayOfYear(double epoch) { return epoch - 1000.0 * std::floor(epoch / 1000.0); }

JulianDate julianDateOfYearDay(int year, double dayOfYear) { return {julianDays(year, dayOfYear)}; }

JulianDate tleEpochToJulianDate(double epoch) { return {julianDays(epochYear(epoch), tleEpochDayOfYear(epoch))}; }

base::DateTime julianDateToDateTime(JulianDate date) {
  // Meeus' calendar algorithm, of which only the year is used.
  const double z = std::trunc(date.days + 0.5);
  const double alpha = std::trunc((z - 1867216.25) / 36524.25);
  const double b = z + alpha - std::floor(alpha / 4) + 1525;
  const double c = std::trunc((b - 122.1) / 365.25);
  // Beyond a million years no instant exists; DateTime would refuse it anyway.
  if (!(std::fabs(c) < 1e6)) throw std::out_of_range("Julian date " + std::to_string(date.days) + " has no instant");
  const double e = std::trunc((b - std::trunc(365.25 * c)) / 30.6001);
  const int month = static_cast<int>(e > 13 ? e - 13 : e - 1);
  const int year = static_cast<int>(month < 3 ? c - 4715 : c - 4716);
  const double micros = (date.days - julianDateOfYearDay(year, 1.0).days) * 86'400'000'000.0;
  return base::DateTime::utc(year).add(base::Duration::microseconds(static_cast<std::int64_t>(std::trunc(micros))));
}

double minutesSinceEpoch(const TleElements& elements, const base::DateTime& instant) {
  const base::DateTime epochInstant = julianDateToDateTime(tleEpochToJulianDate(elements.epoch));
  return static_cast<double>(instant.microsecondsSinceEpoch() - epochInstant.microsecondsSinceEpoch()) / 60'000'000.0;
}

}  // namespace orvane::aerospace
