#pragma once

#include <optional>
#include <span>
#include <vector>

#include "planning/eclipse_planner/core/eclipse_bracket_plan.h"
#include "planning/eclipse_planner/core/eclipse_exposure_keyframe.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/core/exposure_solver.h"

namespace orvane::planning {

// The exposure settings the rows are solved under (the "exp." preferences)
// with the sky dimming, the no-tracker shutter cap and the camera's bracket.
struct EclipseExposureRowSettings {
  double shortestShutter = 0.000125;  // "exp.shutter_shortest", seconds
  double longestShutter = 30;         // "exp.shutter_longest", seconds
  double aperture = 8;                // "exp.aperture"
  double narrowestAperture = 22;      // "exp.aperture_narrowest"
  double widestAperture = 2.8;        // "exp.aperture_widest"
  int iso = 100;                      // "exp.iso"
  int isoFloor = 100;                 // "exp.iso_floor"
  int isoMaxUsable = 6400;            // "exp.iso_max_usable"
  int isoCeiling = 25600;             // "exp.iso_ceiling"
  int rampingPriority = 1;            // "exp.ramping_priority"
  bool bracketsOn = false;            // "exp.brackets_on"
  int bracketMode = 0;                // "exp.bracket_mode": 1 precision, else coverage
  int bracketShots = 5;               // "exp.bracket_shots"
  double skyDimmingEv = 0;
  std::optional<double> shutterCap;  // seconds
  std::optional<CameraBracket> cameraBracket;
};

// round(x × 3) / 3, halves away from zero.
double roundToThird(double x);

// The limits the rows are solved under, with the longest shutter already cut
// to the cap.
ExposureConstraints rowConstraints(const EclipseExposureRowSettings& settings);

// The rows of a schedule: one per keyframe and one at every third-stop step
// of an interpolating ramp, solved under the settings, bracketed when
// brackets are on. No rows for fewer than 2 keyframes.
std::vector<EclipseExposureRow> buildExposureRows(const EclipseExposureSchedule& schedule,
                                                  const EclipseExposureRowSettings& settings);

// The rows without brackets, merged by time and EV and in time order.
std::vector<EclipseExposureRow> rowsFromKeyframes(const ExposureConstraints& constraints,
                                                  std::span<const EclipseExposureKeyframe> keyframes,
                                                  const AdjustmentOrder& order);

// The row of one keyframe, its EVs rounded to thirds.
EclipseExposureRow keyframeRow(const ExposureConstraints& constraints, const AdjustmentOrder& order,
                               const EclipseExposureKeyframe& keyframe);

}  // namespace orvane::planning
