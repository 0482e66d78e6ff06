#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "aerospace/aircraft/core/live_aircraft_fixes.h"
#include "aerospace/aircraft/core/target_sky_sample.h"
#include "common/geo/geodesy.h"
#include "common/geo/sky_target_kind.h"

namespace orvane::aerospace {

// Where the observer stands: degrees and metres above sea level.
struct TransitObserver {
  double latitude = 0;
  double longitude = 0;
  double altitudeM = 0;
};

// One aircraft's closest approach to one target as seen by the observer.
struct AircraftTransitPrediction {
  LiveAircraft aircraft;
  SkyTargetKind target = SkyTargetKind::sun;
  double secondsAhead = 0;
  double separationDeg = 0;
  double aircraftAzimuthDeg = 0;
  double aircraftElevationDeg = 0;
  std::optional<double> targetAltitudeDeg{};
  double groundDistanceKm = 0;
  double slantRangeKm = 0;
  bool predicted = true;  // always set by the prediction; kept for the capture metadata
  double toleranceDeg = 0;
  double diskCrossingDurationSec = 0;
  double relativeAngularSpeedDegPerSec = 0;
  // Seconds the aircraft stays in the camera frame before and after the
  // closest approach (Moon only, with a camera).
  std::optional<int> frameSecondsBefore{};
  std::optional<int> frameSecondsAfter{};
};

// The disc radius of the Sun (0.266) or the Moon (0.259) plus the tolerance;
// the tolerance alone for a sundog or a rainbow (degrees).
double targetRadiusWithTolerance(SkyTargetKind target, double toleranceDeg);

// Whether the prediction counts as a transit: the target above the horizon and
// the aircraft within the target's radius with tolerance.
bool isTransitPrediction(const AircraftTransitPrediction& prediction);

// Whether the target can be seen at that instant from that place: the Sun or
// the Moon above -0.5 degrees; a sundog needs the Sun between 0 and 61
// degrees, a rainbow between 0 and 42 (both exclusive).
bool isTargetUp(SkyTargetKind target, std::int64_t millisecondsSinceEpoch, double latitude, double longitude);


// The separation (degrees) between an aircraft's direction and the target at
// one sample; invalid (with +infinity) when the sample lacks the values or the
// target cannot be there.
struct TargetSeparation {
  bool valid = false;
  double separationDeg = 0;
};
TargetSeparation targetSeparation(SkyTargetKind target, const TargetSkySample& sample, double aircraftAzimuthDeg,
                                  double aircraftElevationDeg);

// The aircraft flown straight ahead for `seconds` (negative flies it back) on
// a sphere of 6,371 km, with its climb; height in metres, never below 0.
struct PredictedPosition {
  double latitude = 0;
  double longitude = 0;
  double altitudeM = 0;
};
PredictedPosition predictAircraftPosition(const LiveAircraft& aircraft, double seconds);

// Whether a closest approach at second 0 is one the aircraft has already
// passed: 30 s earlier, a fast aircraft (120 kt or more) was more than 0.1
// degrees closer to the target.
bool alreadyPassed(const AircraftTransitPrediction& prediction, const LiveAircraft& aircraft,
                   const std::vector<TargetSkySample>& samples, const TransitObserver& observer);

// For the Moon: how many whole seconds the aircraft stays inside a camera frame
// centred on the Moon just before and just after the closest second `index`;
// none when that second itself is out of the frame or out of the lists.
std::optional<std::pair<int, int>> moonFrameWindow(std::size_t index, const std::vector<common::LookAngles>& angles,
                                                   const std::vector<TargetSkySample>& samples, SkyTargetKind target,
                                                   double halfWidthDeg, double halfHeightDeg);

}  // namespace orvane::aerospace
