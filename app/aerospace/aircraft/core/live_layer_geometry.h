#pragma once

#include <optional>
#include <string>
#include <vector>

#include "aerospace/aircraft/core/aircraft_transit_prediction.h"
#include "aerospace/aircraft/core/target_sky_sample.h"
#include "aerospace/rockets/core/body_transit_points.h"
#include "base/date_time.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// The geometry the live aircraft layer draws: predicted path dashes, the
// predicted points and timed samples of an aircraft flown straight ahead, and
// the transit-zone strip of the ground from which it crosses the Sun or the
// Moon. Distances in metres on a sphere of 6,371 km unless stated.

// The line cut into dashes of `dashM` with gaps of `gapM` (equirectangular
// distances), starting with a dash; at most 48 dashes, a dash open at the end
// kept when it has two points. Fewer than two points, or a dash or gap that is
// not positive, give no dash.
std::vector<std::vector<common::GeoPoint>> dashPolyline(const std::vector<common::GeoPoint>& points, double dashM,
                                                        double gapM);

// The present position, then the point every 20 s up to 180 s along the track
// at the ground speed; a distance below 1 m adds no point.
std::vector<common::GeoPoint> predictedTrackPoints(const LiveAircraft& aircraft);

// Metres per screen pixel at a latitude (degrees) at a Web Mercator zoom; 80
// without a zoom.
double metresPerPixel(double latitude, std::optional<double> zoom);

// The path dash and gap lengths the rebuild draws at a scale (metres per pixel).
double pathDashMetres(double metresPerPixel);
double pathGapMetres(double metresPerPixel);

// The aircraft's timed positions every `stepSeconds` from now up to
// `horizonSeconds`: height from the best reported altitude and the vertical
// rate, clamped to 0..20,000 m, stored in km; samples not above the ground
// are left out. A step that is not positive gives none.
std::vector<TimedTrackPoint> predictedTrackSamples(const LiveAircraft& aircraft, double horizonSeconds,
                                                   double stepSeconds, base::DateTime now);

// The strip around the transit points: the points moved by their half-width
// to the left of the body's azimuth + 90 degrees, then those moved to the
// right in reverse. A point with no width (not positive, not a number, or on
// a pole row where |cos latitude| < 1e-6) stands for both sides.
std::vector<common::GeoPoint> transitZonePolygon(const std::vector<BodyTransitPoint>& points);

// How far from the observer an aircraft's centre line may pass to get a
// zone: 1.25 x the chase radius + 2000 m for a radius above 0 (or not a
// number), else 0.
double transitZoneMargin(double chaseRadiusM);

// An aircraft that may get a transit zone over one target. Rank: -2 for the
// selected aircraft, -1 within 3 degrees of its target, else the smallest
// centre-line distance from the observer (m).
struct TransitZoneCandidate {
  LiveAircraft aircraft;
  SkyTargetKind target = SkyTargetKind::sun;
  double rank = 0;
  bool selected = false;
  // "<hex>_<target>": the zone's identifier part.
  std::string key() const;
};

// Ascending rank.
bool compareTransitCandidates(const TransitZoneCandidate& a, const TransitZoneCandidate& b);

// Where the Sun and the Moon stand for the observer at an instant.
TargetSkySample targetSkySampleAt(base::DateTime instant, double latitude, double longitude);

// The candidates over the Sun and the Moon (those up now): the selected
// aircraft always, others within 3 degrees of the target or with a centre
// line within `transitZoneMargin`; best 12 by rank.
std::vector<TransitZoneCandidate> pickTransitZoneCandidates(const std::vector<LiveAircraft>& aircraft,
                                                            const std::optional<std::string>& selectedId,
                                                            const std::vector<SkyTargetKind>& targets,
                                                            const TargetSkySample& sample, double observerLatitude,
                                                            double observerLongitude, double chaseRadiusM);

// One transit search of the zone worker.
struct TransitZoneRequest {
  SkyTargetKind target = SkyTargetKind::sun;  // sun or moon
  std::vector<TimedTrackPoint> samples;
  double observerLatitude = 0;
  double observerLongitude = 0;
  double maxDistanceM = 333'360;
};

// Per request the transit points of its samples within its distance of the
// observer; a ground height other than 0 (km) raises every place. Pure: runs
// in a background worker.
std::vector<std::vector<BodyTransitPoint>> transitZoneWorker(const std::vector<TransitZoneRequest>& requests,
                                                             double groundHeightKm);

}  // namespace orvane::aerospace
