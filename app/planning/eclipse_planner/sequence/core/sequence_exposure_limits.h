#pragma once

#include <optional>
#include <span>

#include "planning/eclipse_planner/core/exposure_solver.h"
#include "planning/eclipse_planner/sequence/core/sky_brightness_model.h"

namespace orvane::planning {

// The exposure limits a schedule is planned within.
struct ExposureLimits {
  double widestAperture = 2.8;       // smallest f-number
  double narrowestAperture = 22;     // largest f-number
  int isoFloor = 100;
  int usableIso = 6400;
  int isoCeiling = 25600;
  double shortestShutter = 0.000125;  // seconds
  double longestShutter = 30;         // seconds

  friend bool operator==(const ExposureLimits&, const ExposureLimits&) = default;
};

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

// The limits without a camera: the settings, the longest shutter the
// tracker's when one is in use. None when a shutter time or f-number is not a
// finite number above 0 or an ISO is not above 0: nothing legal can be solved.
std::optional<ExposureLimits> settingsExposureLimits(const ExposureLimitSettings& settings);

// The limits with the longest shutter cut to the selected subjects' motion:
// without a tracker the no-tracker limit (Sun or Moon selected, when known)
// and the Milky-Way limit (Milky Way selected, focal length above 0). None
// when the cut leaves no time at or above the shortest.
std::optional<ExposureLimits> cutToSubjectMotion(const ExposureLimits& limits, bool tracker,
                                                 const common::ExposureSubjectSet& selected, double focalLengthMm,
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
