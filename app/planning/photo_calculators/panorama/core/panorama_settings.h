#pragma once

#include <optional>

#include "common/geo/panorama_canvas_projection.h"

namespace orvane::planning {

using common::PanoramaCanvasProjection;

// Number of canvas projections; their stored index runs 0..kPanoramaCanvasProjectionCount - 1.
inline constexpr int kPanoramaCanvasProjectionCount = 12;

// Little planet and fisheye draw a disc.
bool isCircularProjection(PanoramaCanvasProjection projection);

// The projection stored under `index`, clamped to the list.
PanoramaCanvasProjection projectionFromIndex(long long index);

// The user's panorama choices (angles in degrees), shared by the calculator
// page, the viewfinder and the shoot-planner handover.
struct PanoramaSettings {
  double horizontalSweep = 180.0;                // angle to cover across when not full360
  double verticalSweep = 0.0;                    // angle to cover up and down (0 = one row)
  bool full360 = false;                          // the whole sphere
  int overlap = 40;                              // percent between neighbouring frames
  double clickdegH = 0.0;                        // head click-stop increment across; 0 = free
  double clickdegV = 0.0;                        // head click-stop increment up and down; 0 = free
  std::optional<double> horizonElevation;        // first row of a full sphere; none = automatic
  bool portrait = true;                          // sensor height across
  double centerAz = 0.0;                         // azimuth of the middle of the coverage
  double centerEl = 0.0;                         // elevation of the middle of the coverage
  PanoramaCanvasProjection canvasProjection = PanoramaCanvasProjection::rectangular;
  bool fisheye = false;                          // a fisheye lens is used
  double fisheyeFocal = 8.0;                     // its focal length, mm
  double fisheyeCircle = 180.0;                  // its image circle, degrees

  // Which fields a copy replaces. `horizonElevation` tells "keep" (none) from
  // "set to automatic" (an empty optional). The projection is always kept.
  struct Change {
    std::optional<double> horizontalSweep;
    std::optional<double> verticalSweep;
    std::optional<bool> full360;
    std::optional<int> overlap;
    std::optional<double> clickdegH;
    std::optional<double> clickdegV;
    std::optional<std::optional<double>> horizonElevation;
    std::optional<bool> portrait;
    std::optional<double> centerAz;
    std::optional<double> centerEl;
    std::optional<bool> fisheye;
    std::optional<double> fisheyeFocal;
    std::optional<double> fisheyeCircle;
  };
  PanoramaSettings copyWith(const Change& change) const;

  // By value over every field; a NaN equals nothing.
  friend bool operator==(const PanoramaSettings&, const PanoramaSettings&) = default;
};

inline const PanoramaSettings defaultPanoramaSettings{};

// The settings a switch of the preview to `projection` leaves: a circular
// projection needs a full horizontal circle, so a narrower sweep becomes
// 360 degrees (or the full sphere when the vertical sweep is already 180).
PanoramaSettings adaptSettingsToProjection(PanoramaCanvasProjection projection, const PanoramaSettings& settings);

// An elevation (degrees) clamped to 0..85 and, with a click step above 0,
// put on a multiple of it (at least one step above the horizon when the
// elevation is above 0, at most max(1, floor(85 / step)) steps).
double snapElevationToClick(double elevation, double clickStep);

// The automatic horizon-row elevation for a frame of `verticalFov` degrees:
// atan(0.6 tan(fov / 2)) rounded to a multiple of 5, within 5..85; 0 for no
// field of view.
double defaultHorizonElevation(double verticalFov);

// Rounds to the nearest integer, halves away from zero.
double roundHalfAway(double value);

}  // namespace orvane::planning
