#pragma once

#include <array>
#include <optional>
#include <vector>

#include "astronomy/engine/horizon.h"
#include "base/zoned_date_time.h"

namespace orvane::astro {

// A fixed celestial position followed across the sky of a place: right
// ascension (hours) and declination (degrees), J2000 unless ofDate, with the
// geometric altitude and azimuth of its last computation.
class SkyPoint {
 public:
  SkyPoint(double raHours, double decDegrees, bool ofDate = false)
      : ra(raHours), dec(decDegrees), ofDate(ofDate) {}

  double ra;
  double dec;
  bool ofDate;

  // Last computed geometric altitude / azimuth (degrees); throws
  // std::logic_error when no computation has stored them yet.
  double altitude() const;
  double azimuth() const;
  bool hasAltAz() const { return altitude_.has_value(); }
  void storeAltAz(double altitude, double azimuth);

 private:
  std::optional<double> altitude_;
  std::optional<double> azimuth_;
};

// A list of sky points computed together; it remembers the inputs of its last
// computation so that the same instant and place are answered from the points.
class SkyPointList {
 public:
  std::vector<SkyPoint> points;

 private:
  friend std::vector<double> altAzOfSkyPointList(SkyPointList&, int, int, int, int, int, double,
                                                 double, double, double);
  std::optional<std::array<double, 10>> lastInputs_;
};

// A new J2000 point at galactic longitude l and latitude b (degrees).
SkyPoint skyPointFromGalactic(double l, double b);
// A new point at the galactic centre (l = 0, b = 0).
SkyPoint galacticCenterPoint();

// Geometric altitude and azimuth (degrees) of a point for a local civil time
// (utcOffsetHours ahead of UTC) at latitude/longitude (degrees, east positive);
// stored in the point too. Mean sidereal time, precession to the day, no refraction.
AltAz skyPointAltAzAt(SkyPoint& point, int year, int month, int day, int hour, int minute,
                      double latitude, double longitude, double seconds, double utcOffsetHours);
// The same for a zoned date-time's civil fields and offset.
AltAz skyPointAltAzAtDateTime(SkyPoint& point, const base::ZonedDateTime& dateTime, double latitude, double longitude);
// Azimuth then altitude of every point, 2·n values, at a zoned date-time (its
// own offset unless utcOffsetHours is given).
std::vector<double> skyPointsAltAzAt(SkyPointList& list, const base::ZonedDateTime& dateTime, double latitude,
                                     double longitude, std::optional<double> utcOffsetHours = std::nullopt);
// Fraction of the local day (0..1) at which the point rises; −1 when there is
// no rise and it is up at 00:00, −2 when there is none and it is down.
double skyPointRiseDayFraction(const SkyPoint& point, const base::ZonedDateTime& dateTime, double latitude,
                               double longitude);
// The same for the setting.
double skyPointSetDayFraction(const SkyPoint& point, const base::ZonedDateTime& dateTime, double latitude,
                              double longitude);

// Geometric {altitude, azimuth} (degrees, azimuth from north through east) of
// a right ascension (hours) and declination (degrees) at a local sidereal time
// (hours), from the sine and cosine of the latitude. No refraction.
std::array<double, 2> horizontalFromHourAngle(double siderealHours, double ra, double dec, double sinLat,
                                             double cosLat);
// Geometric {altitude, azimuth} (degrees) of a right ascension (hours) and
// declination (degrees) at a local clock time; offsetMinutes turns it into UT,
// the longitude counts positive to the west. J2000 input is precessed to the day unless ofDate.
// The rise-set solver asks it at every trial time.
std::array<double, 2> horizontalPosition(int year, int month, int day, int hour, int minute, int offsetMinutes,
                                         double ra, double dec, double latitude, double westLongitude, double seconds,
                                         bool ofDate);
// Azimuth then altitude of each point of the list at one local time (computed
// once per instant, place and list), stored in the points too.
std::vector<double> altAzOfSkyPointList(SkyPointList& list, int year, int month, int day, int hour,
                                        int minute, double latitude, double longitude, double seconds,
                                        double utcOffsetHours);
// Rise (rise true) or set day fraction of a J2000 position on a local date, or −1 / −2.
double skyPointRiseSetDayFraction(int year, int month, int day, bool rise, double latitude,
                                  double longitude, double ra, double dec, double utcOffsetHours);

}  // namespace orvane::astro
