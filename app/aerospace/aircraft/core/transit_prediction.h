#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "aerospace/aircraft/core/aircraft_transit_prediction.h"

namespace orvane::aerospace {

// What the feed poller asks after each fetch: which aircraft will cross which
// target in the next 8 minutes, seen from the observer.
struct TransitPredictionRequest {
  double observerLatitude = 0;
  double observerLongitude = 0;
  double observerAltitudeM = 0;
  std::vector<LiveAircraft> aircraft;  // already advanced to the request time
  std::vector<SkyTargetKind> targets;  // in the user's order
  std::vector<TargetSkySample> samples;  // one per second from the request time
  std::optional<double> frameHalfWidthDeg{};
  std::optional<double> frameHalfHeightDeg{};
  double toleranceDeg = 0.5;
  double walkRadiusM = 0;  // 0 or less means 1500
  double chaseRadiusM = 10000;
};

// One point of a straight flight ahead: seconds, degrees, metres.
struct TrackPoint {
  double secondsAhead = 0;
  double latitude = 0;
  double longitude = 0;
  double altitudeM = 0;
};

struct TransitPredictionSet {
  std::vector<AircraftTransitPrediction> predictions;  // ascending by separation
  std::optional<AircraftTransitPrediction> best{};
  std::optional<double> bestSunSeparationDeg{};
  std::optional<double> bestMoonSeparationDeg{};
};

struct TransitPredictionResult {
  TransitPredictionSet set;
  // Set when a walk within the walk radius would turn the best near miss into
  // a transit; it says nothing of where.
  bool betterSpot = false;
};

// The prediction and the better-spot search; pure, for a background worker.
TransitPredictionResult runTransitPrediction(const TransitPredictionRequest& request);
TransitPredictionSet predictTransits(const TransitPredictionRequest& request);

// At most 60 aircraft: all of them in order when there are no more, else the
// ones nearest a target now, preferring those whose path's shadow line passes
// near the observer.
std::vector<LiveAircraft> selectTransitCandidates(const TransitPredictionRequest& request);
bool centerLineNearObserver(const TransitPredictionRequest& request, const LiveAircraft& aircraft, double limitM);
double minCenterLineDistanceM(const TransitPredictionRequest& request, const std::vector<TrackPoint>& points,
                              double targetAzimuthDeg, double targetAltitudeDeg);
// The ground point from which an aircraft point `heightM` above the observer is
// seen exactly in the target's direction; none for a target below 1 degree,
// an aircraft not above the observer or a point more than 400 km away.
std::optional<std::pair<double, double>> centerLineGroundPoint(double heightM, double targetAzimuthDeg,
                                                               double targetAltitudeDeg, double latitude,
                                                               double longitude);
double nearestTargetSeparation(const TransitPredictionRequest& request, const LiveAircraft& aircraft);

// The aircraft flown straight ahead at its speed, track and climb: one point at
// `firstSecond`, then every `step` seconds up to and including `lastSecond`.
std::vector<TrackPoint> predictStraightTrack(const LiveAircraft& aircraft, double lastSecond, double step,
                                             double firstSecond = 0);

// The relative angular speed (degrees per second) and the disc-crossing
// duration (seconds) at the closest second `index` with separation `separationDeg`.
struct TransitCrossing {
  double speedDegPerSec = 0;
  double durationSec = 0;
};
TransitCrossing transitCrossing(std::size_t index, const std::vector<common::LookAngles>& angles,
                                const std::vector<TargetSkySample>& samples, SkyTargetKind target,
                                double separationDeg);

bool searchBetterSpot(const TransitPredictionRequest& request, const AircraftTransitPrediction& best,
                      double walkRadiusM);
double bestSeparationFrom(const TransitPredictionRequest& request, const std::vector<TrackPoint>& points,
                          SkyTargetKind target, double latitude, double longitude);

}  // namespace orvane::aerospace
