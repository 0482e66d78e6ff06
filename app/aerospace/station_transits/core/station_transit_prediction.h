#pragma once

#include <string>

#include "aerospace/satellites/core/satellite_coordinates.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/core/transit_target.h"
#include "astronomy/engine/observer.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// What to predict for: the spacecraft's name in results, its element set
// and its largest dimension (km, for its apparent size only: 0.109 for the
// ISS, 0.055 for the Chinese station, 0.01 for any other).
struct StationTransitQuery {
  std::string name;
  TleRecord elements;
  double sizeKm = 0.01;
};

// One predicted moment of a spacecraft against a target seen from a place
// (height 0). Angles in degrees (geometric, no refraction), instants UTC.
struct StationTransitPrediction {
  std::string name;
  double observerLat = 0, observerLng = 0;
  TransitTarget target = TransitTarget::sun;
  base::DateTime time;  // whole milliseconds
  double bodyAzimuthDeg = 0, bodyAltitudeDeg = 0;
  double satelliteElevationDeg = 0;
  double rangeKm = 0;
  double separationDeg = 0;         // spacecraft to the disc's centre
  double bodyRadiusDeg = 0;
  double centreLineDistanceKm = 0;  // the place's distance from the centre line
  double halfWidthKm = 0;           // half width of the path at the place
  double outsideKm = 0;             // max(0, centreLineDistanceKm - halfWidthKm)
  double durationS = 0;             // crossing time of the disc; 0 outside the path
  double relativeRateDegPerS = 0;   // angular speed against the target's centre
  double angularSizeArcsec = 0;
  double sunAltitudeDeg = 0;
  double moonIlluminationPercent = 0;
  bool sunlit = false;              // the spacecraft in sunlight
  double motionAngleDeg = 0;        // apparent motion: 0 straight up, 90 towards increasing azimuth
};

// The prediction engine: stateless, one constant instance serves every
// caller. Each operation runs on the caller's thread; the predictions make a
// fresh tracker per call. A propagation failure (Sgp4Error) reaches the
// caller; arithmetic that cannot be done leaves not-a-number values.
class StationTransitEngine {
 public:
  // The closest approach within 240 s either side of `time`, described.
  StationTransitPrediction predictStationTransit(const StationTransitQuery& query, TransitTarget target,
                                                 const base::DateTime& time, double lat, double lng) const;
  // Exactly `time` described, without a search.
  StationTransitPrediction predictStationTransitAt(const StationTransitQuery& query, TransitTarget target,
                                                   const base::DateTime& time, double lat, double lng) const;
  // The instant of least separation within [from, to]: a ternary search of
  // at most 40 rounds that stops once the bracket is 1 ms or narrower.
  base::DateTime findClosestApproachTime(SatelliteTracker& tracker, const ObserverSite& site,
                                         const astro::Observer& observer, TransitTarget target,
                                         const base::DateTime& from, const base::DateTime& to) const;
  // The record at an instant for a site and observer of the same place.
  StationTransitPrediction buildStationTransitPrediction(const astro::Observer& observer, const ObserverSite& site,
                                                         SatelliteTracker& tracker, const std::string& name,
                                                         TransitTarget target, double sizeKm,
                                                         const base::DateTime& instant) const;
};

inline constexpr StationTransitEngine kStationTransitEngine{};

// The crossing time (s) of the disc at the place: the chord
// 2·√(radius² − separation²) over the relative rate while the place lies
// inside the path (within 1e-6 km) and the separation is below the radius;
// 0 otherwise and for a rate not above 0.
double crossingDurationS(double centreLineDistanceKm, double halfWidthKm, double separationDeg, double bodyRadiusDeg,
                         double relativeRateDegPerS);

// The place's distance from the centre line and the path's half width (km).
struct PathDistances {
  double centreLineDistanceKm = 0;
  double halfWidthKm = 0;
};
// From the spacecraft's offset from the target across its apparent motion
// (degrees, signed) at the place and 2 km north and east of it: with g the
// length of its gradient (degrees per km), the separation over g and the
// radius over g; for a gradient under 1e-6 both angles in radians times the
// range.
PathDistances pathDistancesAt(double separationDeg, double acrossHereDeg, double acrossNorthDeg, double acrossEastDeg,
                              double bodyRadiusDeg, double rangeKm);

// The separation (degrees) of spacecraft and target seen from a site and
// observer of one place at an instant.
double separationAt(SatelliteTracker& tracker, const ObserverSite& site, const astro::Observer& observer,
                    TransitTarget target, const base::DateTime& instant);

}  // namespace orvane::aerospace
