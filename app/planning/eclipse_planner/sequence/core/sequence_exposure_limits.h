#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>

#include "camera/drivers/core/camera_exposure_ranges.h"
#include "camera/remote/core/camera_exposure_choices.h"
#include "planning/eclipse_planner/core/exposure_solver.h"
#include "planning/eclipse_planner/sequence/core/sky_brightness_model.h"

namespace orvane::planning {

// The exposure limits a schedule is planned within.
struct ExposureLimits {
  double minFNumber = 2.8;  // widest aperture
  double maxFNumber = 22;   // narrowest aperture
  int minIso = 100;
  int isoCeiling = 6400;  // highest ISO before the solver may go further
  int maxIso = 25600;
  double minShutterSeconds = 0.000125;
  double maxShutterSeconds = 30;

  friend bool operator==(const ExposureLimits&, const ExposureLimits&) = default;
};

// Whether an exposure lies inside the limits, every bound inclusive; a
// non-finite f-number or shutter time never does.
bool withinLimits(const ExposureLimits& limits, std::int64_t iso, double fNumber, double shutterSeconds);

// The limits asked of a capture source, with the time the source spends on a
// frame beyond its exposure and the time between frames.
struct ExposureLimitRequest {
  int overheadMs = 600;
  int maxIso = 25600;
  int isoCeiling = 6400;
  int minIso = 100;
  double maxFNumber = 22;
  double minFNumber = 2.8;
  double intervalS = 5;
  double maxShutterSeconds = 30;
  double minShutterSeconds = 0.000125;
};

// What a camera can take: its ranges (none where it does not say) and, for a
// camera whose values are offered as lists, those lists with its present
// exposure.
struct CameraExposureOffer {
  std::optional<camera::CameraValueRange<double>> apertureRange;
  std::optional<camera::CameraValueRange<std::int64_t>> isoRange;
  std::optional<camera::CameraValueRange<double>> shutterRange;
  std::optional<camera::CameraExposureChoices> choices;
  std::optional<double> presentFNumber;
  std::optional<std::int64_t> presentIso;
  std::optional<double> presentShutterSeconds;
};

// The request narrowed to what the camera offers (none: only the request
// and the interval apply), the longest shutter leaving the frame's overhead
// and 150 ms of the interval free. None when no exposure can satisfy it: a
// bound not a finite number above 0, a range upside down, an axis the
// camera's mode fixes outside the range, or no offered value inside it.
std::optional<ExposureLimits> narrowExposureLimits(const ExposureLimitRequest& request,
                                                   const CameraExposureOffer* offer);

// The value of a non-empty list nearest to the target; the earlier of two
// equally near.
template <typename T>
T closestValue(std::span<const T> values, T target) {
  T best = values.front();
  for (const T value : values.subspan(1)) {
    if (std::abs(value - target) < std::abs(best - target)) best = value;
  }
  return best;
}

// How a capture source rounds an exposure to what it can take: its own
// rounding, and for a camera that offers lists, the lists that win over it on
// every axis where one has a value inside the limits.
struct ExposureSnap {
  std::function<ExposureTriple(const ExposureTriple&)> snap;
  std::optional<camera::CameraExposureChoices> choices;
};

// Settings for `ev` (EV100) inside the limits from the user's ISO and
// aperture (each clamped into the limits), rounded as the source takes them.
// None without limits, when the solution leaves them on an axis where the
// source offers no value inside them, or when the rounded settings leave them.
std::optional<ExposureTriple> solveSnappedExposure(const std::optional<ExposureLimits>& limits,
                                                   const ExposureSnap* source, int userIso, int priorityMode, double ev,
                                                   double userAperture);

// The user's limits as the "exp." settings hold them.
struct ExposureLimitSettings {
  double widestAperture = 2.8;        // "exp.aperture_widest"
  double narrowestAperture = 22;      // "exp.aperture_narrowest"
  int isoFloor = 100;                 // "exp.iso_floor"
  int isoMaxUsable = 6400;            // "exp.iso_max_usable"
  int isoCeiling = 25600;             // "exp.iso_ceiling"
  double shortestShutter = 0.000125;  // "exp.shutter_shortest", seconds
  double longestShutter = 30;         // "exp.shutter_longest", seconds
  bool tracker = false;               // "exp.tracker"
  double trackerLongest = 30;         // "exp.tracker_longest", seconds
};

// The longest shutter the sky allows without a tracker: for the Sun or the
// Moon the no-tracker limit (when known), for the Milky Way with a focal
// length above 0 its rule-of-500 limit, the smaller of both. None with a
// tracker or without a limit.
std::optional<double> skyShutterLimit(bool tracker, const common::ExposureSubjectSet& selected, double focalLengthMm,
                                      std::optional<double> noTrackerLimit);

// The longest sharp exposure of the Milky Way without a tracker, seconds: the
// rule of 500 for the focal length (mm) within 1/8000 s..30 s; 30 s for a
// focal length of 0 or less.
double milkyWayShutterLimit(double focalLengthMm);

// The subject motion limits of a row, seconds; none with a tracker.
struct SubjectShutterLimits {
  double milkyWay = 30;
  double sunAndMoon = 30;
};
// Without a tracker: the Milky-Way limit, and for the Sun and the Moon the
// no-tracker limit at declination 0 (`noTrackerLimit`), else the Milky-Way
// limit.
std::optional<SubjectShutterLimits> subjectShutterLimits(bool tracker, double focalLengthMm,
                                                         std::optional<double> noTrackerLimit);

// The longest shutter of a row with these lights: the limits' longest, cut to
// each subject's motion limit (the background has none), never below the
// shortest.
double rowLongestShutter(const ExposureLimits& limits, std::span<const SubjectLight> lights,
                         const std::optional<SubjectShutterLimits>& subjectLimits);

// The solver's constraints for a row: the limits ordered (either f-number or
// ISO bound may be the larger), the base settings and the usable ISO clamped
// into them, the row's longest shutter and the adjustment priority.
ExposureConstraints scheduleRowConstraints(const ExposureLimits& limits, double baseAperture, int baseIso,
                                           double longestShutter, int priority);

}  // namespace orvane::planning
