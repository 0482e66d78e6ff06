#pragma once

#include <string>

#include "aerospace/aircraft/core/airplane_capture_mode.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::aerospace {

// The transit a capture belongs to. The body is no part of the identity.
struct TransitCaptureTarget {
  base::DateTime transitTime;  // UTC
  std::string satelliteName;   // as predicted, with its " (TLE)" or " (OEM)" suffix
  std::string targetName;      // the body's member name: "sun", "moon"
};

// The capture target of a prediction: its time, its name with the source
// suffix and its target's member name ("sun", "moon", "mercury" ...).
TransitCaptureTarget transitCaptureTargetOf(const StationTransitPrediction& prediction);

// The satellite name, "|" and the transit instant in whole milliseconds since
// 1970-01-01T00:00:00Z.
std::string transitCaptureKey(const TransitCaptureTarget& target);

// Equal when the keys are: the instants to the millisecond whatever zone they
// are held in, the names exactly.
bool operator==(const TransitCaptureTarget& a, const TransitCaptureTarget& b);

// The folder a recording of the target goes to: the satellite name up to the
// first " (" (all of it without one), trimmed, then " (Sun)" for the Sun and
// " (Moon)" for any other body.
std::string transitCaptureFolderName(const TransitCaptureTarget& target);

// How a transit is captured; fixed once made.
struct TransitCaptureSettings {
  AirplaneCaptureMode captureMode = AirplaneCaptureMode::off;  // off while auto shoot is off
  double focalMm = 600;
  double objectAngularSizeArcSec = 0;  // apparent size of the station
  bool trackingMount = false;
  base::Duration warmupLead = base::Duration::seconds(30);
  base::Duration captureDuration = base::Duration::seconds(1);
};

// Mode, tracking flag and both durations (to the microsecond) identical and
// the reals equal (a real that is not a number equals nothing).
bool operator==(const TransitCaptureSettings& a, const TransitCaptureSettings& b);

// Where a capture engine stands, in the order it goes through them; done,
// cameraGone and failed are final.
enum class TransitCapturePhase { idle, waiting, capturing, done, cameraGone, failed };

}  // namespace orvane::aerospace
