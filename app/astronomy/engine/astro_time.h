#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/zoned_date_time.h"

namespace orvane::astro {

// One instant of the engine: days since J2000.0 (2000-01-01T12:00:00 UTC) in
// Universal Time (UTC is taken as UT) and Terrestrial Time, with lazily filled
// caches of the nutation and sidereal time of that instant.
//
// Copies share one record, so a cache filled through any copy serves every
// holder (vectors and results keep the time they belong to). A record is used
// by one thread at a time; the caches are written without locks.
class AstroTime {
 public:
  // The instant ut days (UT) after J2000.0; tt follows from the Delta-T model.
  explicit AstroTime(double ut);

  double ut() const { return record_->ut; }
  double tt() const { return record_->tt; }

  // Nutation in longitude and obliquity, arcseconds; NaN until computed.
  double cachedNutationLongitude() const { return record_->nutationLongitude; }
  double cachedNutationObliquity() const { return record_->nutationObliquity; }
  // Greenwich apparent sidereal time, hours; NaN until computed.
  double cachedSiderealTime() const { return record_->siderealTime; }

  // Fill the caches (once: a cache holding a number is never changed).
  void storeNutation(double longitudeArcsec, double obliquityArcsec) const;
  void storeSiderealTime(double hours) const;

  // True when both handles share one record.
  bool sameRecord(const AstroTime& other) const { return record_ == other.record_; }

 private:
  struct Record {
    double ut;
    double tt;
    double nutationLongitude;
    double nutationObliquity;
    double siderealTime;
  };
  std::shared_ptr<Record> record_;
};

// TT - UT in seconds at ut days since J2000.0.
double deltaT(double ut);
// Terrestrial Time (days since J2000.0) of a Universal Time.
double terrestrialTime(double ut);

// The AstroTime of an instant given in milliseconds since the Unix epoch.
AstroTime astroTimeFromEpochMillis(std::int64_t millisecondsSinceEpoch);
// The AstroTime of a date-time (any zone).
AstroTime toAstroTime(const base::ZonedDateTime& dateTime);
// The same, after converting the date-time to UTC (the result is identical).
AstroTime astroTimeFromDateTime(const base::ZonedDateTime& dateTime);
// A new time shifted by days (fractional, may be negative); caches empty.
AstroTime addDays(const AstroTime& time, double days);
// Milliseconds since the Unix epoch, rounded halves away from zero.
std::int64_t astroTimeToEpochMillis(const AstroTime& time);
// The UTC date-time at the milliseconds of astroTimeToEpochMillis.
base::ZonedDateTime astroTimeToDateTime(const AstroTime& time);
// The time as text for messages: its UTC date-time, ISO 8601 with milliseconds.
std::string astroTimeText(const AstroTime& time);
// Julian day of a date-time from its UTC calendar fields (whole seconds).
double julianDay(const base::ZonedDateTime& dateTime);

// The shared J2000.0 time of this thread (ut 0), for vectors that do not depend on time.
const AstroTime& j2000Time();

}  // namespace orvane::astro
