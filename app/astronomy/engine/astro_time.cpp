#include "astronomy/engine/astro_time.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "astronomy/engine/julian_day.h"

namespace orvane::astro {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t kJ2000EpochMillis = 946728000000;

// Yearly Delta-T values (s) for 2005.0 to 2027.0, interpolated linearly.
constexpr std::array<double, 23> kYearlyDeltaT = {
    64.69, 64.9,  65.15, 65.46, 65.78, 66.07, 66.32, 66.6,  66.9, 67.28, 67.64, 68.1,
    68.59, 68.97, 69.22, 69.36, 69.36, 69.29, 69.2,  69.13, 69.1, 69.1,  69.15};

double longTermParabola(double y) {
  const double u = (y - 1820.0) / 100.0;
  return -20.0 + 32.0 * u * u;
}

}  // namespace

AstroTime::AstroTime(double ut)
    : record_(std::make_shared<Record>(Record{ut, terrestrialTime(ut), kNaN, kNaN, kNaN})) {}

void AstroTime::storeNutation(double longitudeArcsec, double obliquityArcsec) const {
  if (!std::isnan(record_->nutationLongitude)) return;
  record_->nutationLongitude = longitudeArcsec;
  record_->nutationObliquity = obliquityArcsec;
}

void AstroTime::storeSiderealTime(double hours) const {
  if (!std::isnan(record_->siderealTime)) return;
  record_->siderealTime = hours;
}

double deltaT(double ut) {
  // Espenak-Meeus polynomials up to 2005, then a yearly table, a linear
  // extrapolation and a Hermite join to the long-term parabola at 2200.
  const double y = 2000.0 + (ut - 14.0) / 365.24217;
  if (y < -500.0) return longTermParabola(y);
  if (y < 500.0) {
    const double u = y / 100.0;
    return 10583.6 +
           u * (-1014.41 +
                u * (33.78311 +
                     u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
  }
  if (y < 1600.0) {
    const double u = (y - 1000.0) / 100.0;
    return 1574.2 +
           u * (-556.01 +
                u * (71.23472 +
                     u * (0.319781 + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
  }
  if (y < 1700.0) {
    const double t = y - 1600.0;
    return 120.0 - 0.9808 * t - 0.01532 * t * t + t * t * t / 7129.0;
  }
  if (y < 1800.0) {
    const double t = y - 1700.0;
    return 8.83 + 0.1603 * t - 0.0059285 * t * t + 0.00013336 * t * t * t -
           t * t * t * t / 1.174e6;
  }
  if (y < 1860.0) {
    const double t = y - 1800.0;
    return 13.72 +
           t * (-0.332447 +
                t * (0.0068612 +
                     t * (0.0041116 +
                          t * (-0.00037436 +
                               t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
  }
  if (y < 1900.0) {
    const double t = y - 1860.0;
    return 7.62 +
           t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174.0))));
  }
  if (y < 1920.0) {
    const double t = y - 1900.0;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - 0.000197 * t)));
  }
  if (y < 1941.0) {
    const double t = y - 1920.0;
    return 21.20 + t * (0.84493 + t * (-0.0761 + 0.0020936 * t));
  }
  if (y < 1961.0) {
    const double t = y - 1950.0;
    return 29.07 + 0.407 * t - t * t / 233.0 + t * t * t / 2547.0;
  }
  if (y < 1986.0) {
    const double t = y - 1975.0;
    return 45.45 + 1.067 * t - t * t / 260.0 - t * t * t / 718.0;
  }
  if (y < 2005.0) {
    const double t = y - 2000.0;
    return 63.86 +
           t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
  }
  if (y < 2027.0) {
    const auto i = static_cast<std::size_t>(std::floor(y - 2005.0));
    return kYearlyDeltaT[i] + (y - 2005.0 - static_cast<double>(i)) *
                                  (kYearlyDeltaT[i + 1] - kYearlyDeltaT[i]);
  }
  if (y < 2100.0) return 69.15 + 0.3 * (y - 2027.0);
  if (y < 2200.0) {
    const double t = (y - 2100.0) / 100.0;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double h00 = 2 * t3 - 3 * t2 + 1;
    const double h10 = t3 - 2 * t2 + t;
    const double h01 = -2 * t3 + 3 * t2;
    const double h11 = t3 - t2;
    return 91.05000000000001 * h00 + 100.0 * 0.3 * h10 + 442.08 * h01 + 100.0 * 2.432 * h11;
  }
  return longTermParabola(y);  // also NaN
}

double terrestrialTime(double ut) { return ut + deltaT(ut) / 86400.0; }

AstroTime astroTimeFromEpochMillis(std::int64_t millisecondsSinceEpoch) {
  return AstroTime(static_cast<double>(millisecondsSinceEpoch - kJ2000EpochMillis) / 86400000.0);
}

AstroTime toAstroTime(const base::ZonedDateTime& dateTime) {
  return astroTimeFromEpochMillis(dateTime.millisecondsSinceEpoch());
}

AstroTime astroTimeFromDateTime(const base::ZonedDateTime& dateTime) { return toAstroTime(dateTime); }

AstroTime addDays(const AstroTime& time, double days) { return AstroTime(time.ut() + days); }

std::int64_t astroTimeToEpochMillis(const AstroTime& time) {
  return static_cast<std::int64_t>(std::llround((time.ut() + 10957.5) * 86400000.0));
}

base::ZonedDateTime astroTimeToDateTime(const AstroTime& time) {
  return base::ZonedDateTime::fromMillisecondsSinceEpoch(astroTimeToEpochMillis(time));
}

std::string astroTimeText(const AstroTime& time) {
  const base::ZonedDateTime t = astroTimeToDateTime(time);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", static_cast<int>(t.year()), t.month(),
                t.day(), t.hour(), t.minute(), t.second(), t.millisecond());
  return buffer;
}

double julianDay(const base::ZonedDateTime& dateTime) {
  const base::DateTime u = dateTime.toUtc();
  return julianDayOfCalendarDate(static_cast<int>(u.year()), u.month(),
                                 u.day() + (u.hour() + (u.minute() + u.second() / 60.0) / 60.0) / 24.0);
}

const AstroTime& j2000Time() {
  static thread_local const AstroTime time(0.0);
  return time;
}

}  // namespace orvane::astro
