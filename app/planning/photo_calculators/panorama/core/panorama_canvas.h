#pragma once

#include <optional>

#include "planning/photo_calculators/panorama/core/panorama_shot_plan.h"

namespace orvane::planning {

// The extent of a covered region in a map projection's plane coordinates.
struct CanvasPlaneBounds {
  double minX = -1;
  double minY = -0.5;
  double maxX = 1;
  double maxY = 0.5;
  friend bool operator==(const CanvasPlaneBounds&, const CanvasPlaneBounds&) = default;
};

// A sky direction in degrees.
struct SkyAngles {
  double azimuth = 0;
  double elevation = 0;
};

// A point in unit canvas coordinates: u across (0 left), v down (0 top).
struct CanvasPoint {
  double u = 0;
  double v = 0;
};

// The flat picture a plan is previewed on, in one of twelve projections.
struct PanoramaCanvas {
  PanoramaCanvasProjection projection = PanoramaCanvasProjection::rectangular;
  double centerAz = 0;            // azimuth at the horizontal middle
  double horizontalSweep = 360;   // azimuth span shown
  double bottomElevation = -90;
  double topElevation = 90;
  double tilt = 0;                // elevation at the middle of a stereographic canvas
  std::optional<CanvasPlaneBounds> planeBounds;  // the map projections only

  // The canvas of `plan` in `projection` (a circular one needs a full circle,
  // else the canvas is rectangular) with `tilt` for the stereographic one.
  static PanoramaCanvas forPlan(const PanoramaShotPlan& plan, PanoramaCanvasProjection projection, double tilt);

  bool isCircular() const;
  // Width over height.
  double computeAspectRatio() const;
  // The reference frame of the projections: 90 by 90 degrees at (centerAz, 0).
  ShotFrame referenceFrame() const;

  friend bool operator==(const PanoramaCanvas&, const PanoramaCanvas&) = default;
};

// The extent of the covered region of a map-projection canvas, sampled on a
// grid of at most 2 degrees; (-1, -0.5, 1, 0.5) when nothing maps.
CanvasPlaneBounds computePlaneBounds(const PanoramaCanvas& canvas);

// The direction at a canvas point, or none off the canvas (circular canvases
// accept a radius up to 0.75 when `lenient`, the map projections any point).
std::optional<SkyAngles> directionAtCanvasPoint(const PanoramaCanvas& canvas, CanvasPoint point, bool lenient = false);
// The same with the canvas's reference frame made once by the caller, for
// the loops over many points.
std::optional<SkyAngles> directionAtCanvasPoint(const PanoramaCanvas& canvas, const ShotFrame& reference,
                                                CanvasPoint point, bool lenient = false);

// The direction at a canvas point as a unit vector, with its angles when the
// projection gives them directly (the others leave them to the caller, who
// may need only some).
struct CanvasRay {
  LocalVector unit;
  std::optional<SkyAngles> angles;
};
std::optional<CanvasRay> canvasRayAt(const PanoramaCanvas& canvas, const ShotFrame& reference, CanvasPoint point,
                                     bool lenient = false);

// The direction of plane coordinates (X, Y) of a map projection in `frame`.
std::optional<LocalVector> planeToDirection(PanoramaCanvasProjection projection, const ShotFrame& frame, double x,
                                            double y);

// The canvas point of a direction, or none where the projection has none.
std::optional<CanvasPoint> pointForDirection(const PanoramaCanvas& canvas, double azimuth, double elevation);
std::optional<CanvasPoint> pointForDirection(const PanoramaCanvas& canvas, const ShotFrame& reference, double azimuth,
                                             double elevation);
// The same for a unit direction (the map projections take it as it is).
std::optional<CanvasPoint> pointForUnitDirection(const PanoramaCanvas& canvas, const ShotFrame& reference,
                                                 const LocalVector& direction);

// An angle (degrees) in (-180, 180].
double wrapAngle180(double degrees);

// The pixel position of a shot on a canvas drawn `width` by `height`, clamped into it.
std::optional<CanvasPoint> shotCanvasPosition(const PanoramaCanvas& canvas, const PanoramaShot& shot, double width,
                                              double height);

}  // namespace orvane::planning
