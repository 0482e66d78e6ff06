#pragma once

#include <optional>
#include <string>
#include <vector>

#include "aerospace/satellites/core/transit_bodies.h"
#include "aerospace/satellites/core/tle_record.h"

namespace orvane::aerospace {

// One satellite to search: its name, element set and size (km).
struct StationTransitQuery {
  std::string name;
  TleRecord tle;
  double sizeKm = 0.1;
};

// A transit of a satellite across a body as seen near an observer.
struct StationTransitPrediction {
  std::string name;
  double observerLatitude = 0, observerLongitude = 0;  // degrees
  TransitBody body = TransitBody::sun;
  base::DateTime time;                                  // closest approach, UTC
  double bodyAzimuth = 0, bodyAltitude = 0;             // degrees, geometric
  double satelliteElevation = 0;                        // degrees
  double satelliteRangeKm = 0;
  double separation = 0;              // degrees between satellite and the body's centre
  double bodyAngularRadius = 0;       // degrees
  double centreLineOffsetKm = 0;      // the observer's distance from the centre line
  double pathHalfWidthKm = 0;
  double distanceOutsidePathKm = 0;   // max(0, offset − half-width)
  double crossingDurationSeconds = 0; // 0 without a crossing at the observer
  double relativeAngularSpeed = 0;    // degrees per second
  double apparentSizeArcsec = 0;
  double sunAltitude = 0;             // degrees
  double moonIlluminatedPercent = 0;
  bool sunlit = false;
  double motionDirection = 0;         // degrees from upward toward increasing azimuth
};

// The observer's distance from the centre line and the path's half-width, km.
struct TransitOffset {
  double offsetKm = 0;
  double halfWidthKm = 0;
};

// The ground path of a transit: the centre line in time order and the
// outline (right edge in time order, then the left edge reversed).
struct TransitPathOutline {
  std::vector<PathPoint> centreLine;
  std::vector<PathPoint> outline;
};

// The transits of the queries' satellites across the bodies within `days`
// days of `start` for an observer (height 0) within `radiusKm` of the path,
// sorted by time (then by distance outside the path), at most `limit`.
std::vector<StationTransitPrediction> searchSatelliteTransits(
    int days, const std::vector<StationTransitQuery>& queries, const base::DateTime& start, double latitude,
    double longitude, double radiusKm, const std::vector<TransitBody>& bodies = {TransitBody::sun, TransitBody::moon},
    std::size_t limit = 8);

// One satellite's transits across one body within [start, end], in time
// order; Sgp4Error of a later propagation reaches the caller.
std::vector<StationTransitPrediction> searchTransitsOfSatellite(const base::DateTime& start, const base::DateTime& end,
                                                                const astro::Observer& observer,
                                                                const ObserverSite& site, SatelliteTracker& tracker,
                                                                double sizeKm, double radiusKm, const std::string& name,
                                                                TransitBody body);

// Separation (degrees) of satellite and body at a millisecond count.
double separationAtMillis(SatelliteTracker& tracker, const ObserverSite& site, const astro::Observer& observer,
                          TransitBody body, double milliseconds);

StationTransitPrediction buildTransitPrediction(const astro::Observer& observer, const ObserverSite& site,
                                                SatelliteTracker& tracker, const std::string& name, TransitBody body,
                                                double sizeKm, const base::DateTime& instant);

std::optional<TransitPathOutline> buildTransitPathOutline(SatelliteTracker& tracker, TransitBody body,
                                                          const base::DateTime& instant);

// The half-width (km, ≥ 0) of a path from the body's disk, the path bearing,
// the range and the sky motion angle (degrees), when no numerical one exists.
double fallbackPathHalfWidth(double bodyAzimuth, double bodyAltitude, double bodyAngularRadius, double pathBearing,
                             double rangeKm, double skyMotion);

// Direction of the satellite's motion across the sky at t (degrees from
// upward toward increasing azimuth).
double skyMotionDirection(SatelliteTracker& tracker, const ObserverSite& site, const base::DateTime& t);
// The satellite's angular speed against the body at t, degrees per second.
double relativeAngularSpeed(SatelliteTracker& tracker, const ObserverSite& site, const astro::Observer& observer,
                            TransitBody body, const base::DateTime& t);
// The observer's offset from the centre line and the half-width.
TransitOffset transitOffsetAt(SatelliteTracker& tracker, TransitBody body, const base::DateTime& t, double rangeKm,
                              double latitude, double longitude, double separation, double bodyRadius);
// The satellite–body separation seen from a ground point (height 0).
double separationSeenFrom(SatelliteTracker& tracker, TransitBody body, const base::DateTime& t, double latitude,
                          double longitude);
// (1 − cos(moon phase)) · 50.
double moonIlluminatedPercent(const base::DateTime& t);

// Keeps a new prediction of a search: it replaces one of the same body less
// than 300 s away only when it lies strictly nearer the path; without such
// a neighbour it is appended.
void keepTransitPrediction(std::vector<StationTransitPrediction>& found, StationTransitPrediction prediction);

// The crossing time (s) of the body's disk at the observer: the chord
// 2·√(R² − σ²) over the relative speed while the observer is inside the path
// (within 1e-6 km) and the separation below the radius; 0 otherwise.
double transitCrossingSeconds(const TransitOffset& offset, double separation, double bodyRadius, double speed);

// Sampling callbacks of other searches: the UTC instant of a real
// millisecond count (rounded to the millisecond), the catalogue number of a
// query's element set, and a time filter that answers false for an instant
// within [from, to] (both ends included) and true otherwise.
base::DateTime transitSampleInstant(double milliseconds);
std::int64_t transitQueryCatalogNumber(const StationTransitQuery& query);
bool outsideTransitWindow(double milliseconds, double fromMilliseconds, double toMilliseconds);

// The search threshold (degrees) for a satellite at `rangeKm`.
double transitSearchThreshold(double rangeKm, double radiusKm);
// Revolutions searched for a window of `wholeDays` days: max(17·(d + 1), 2) + 2.
int transitSearchRevolutions(long long wholeDays);

}  // namespace orvane::aerospace
