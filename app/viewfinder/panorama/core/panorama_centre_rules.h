#pragma once

#include <optional>


#include "common/geo/panorama_canvas_projection.h"

namespace orvane::viewfinder {

using common::PanoramaCanvasProjection;

// The panorama settings these rules read and write, degrees.
struct PanoramaCoverage {
  double centreAzimuth = 0;
  double centreElevation = 0;
  double horizontalSpan = 180;
  double verticalSpan = 0;
  bool full360 = false;
  bool operator==(const PanoramaCoverage&) const = default;
};

// What the plan tells the canvas choice.
struct PanoramaPlanShape {
  double horizontalSpan = 0;  // degrees the plan covers across
  bool fisheyeLens = false;
};

// The canvas projection in force: the user's choice, except that the little
// planet and the fisheye need a plan of 360 degrees across; without a usable
// choice the fisheye for a fisheye lens, else the rectangular canvas.
PanoramaCanvasProjection effectiveCanvasProjection(std::optional<PanoramaCanvasProjection> choice,
                                                   const PanoramaPlanShape& plan);

// The coverage after choosing `projection`: the little planet and the
// fisheye widen a coverage that is not yet 360 degrees across, to the whole
// sphere when it already spans 180 up and down, else to 360 across.
PanoramaCoverage coverageForCanvas(PanoramaCoverage coverage, PanoramaCanvasProjection projection);

// The coverage centred on the view's direction (degrees) when the simulation
// starts: azimuth in [0, 360), elevation within +-90, both to 0.1 degree; a
// full sphere keeps its elevation.
PanoramaCoverage centreOnView(PanoramaCoverage coverage, double yawDegrees, double pitchDegrees);

// The canvas tilt range of the stereographic result and its start, degrees.
inline constexpr double kCanvasTiltLimit = 80;
inline constexpr double kDefaultCanvasTilt = 70;

// A drag of the result view by `yawChange` and `pitchChange` degrees.
struct PanoramaCentreDrag {
  PanoramaCoverage coverage;
  double canvasTilt = kDefaultCanvasTilt;
};

// Moves the centre by the drag: the azimuth wraps into [0, 360) and the
// elevation stays where the vertical span fits on the sphere (+-90 for 180
// degrees or more and the full sphere). On the stereographic canvas a
// vertical drag tilts the canvas (within +-80) instead.
PanoramaCentreDrag dragPanoramaCentre(const PanoramaCoverage& coverage, double canvasTilt,
                                      PanoramaCanvasProjection projection, double yawChange, double pitchChange);

// The centre at the drag's end, to 0.1 degree (halves away from zero), the
// azimuth kept below 360.
PanoramaCoverage roundPanoramaCentre(PanoramaCoverage coverage);

// Whether the live view follows the centre's elevation as well as its
// azimuth: only for a coverage of less than 180 degrees up and down.
bool followsCentreElevation(const PanoramaCoverage& coverage);

// Whether a newly measured top inset (px) replaces the published one: only a
// change of more than half a pixel, so the layer settles.
bool topInsetChanged(double published, double measured);

// The shot the view is aimed through: `selected` within 1..max(1, count).
int clampedShotNumber(int selected, int shotCount);

// The 35 mm equivalent of `focalMm` on a body `bodyWidthMm` wide: the focal
// length giving over 36 mm the angle the lens gives over the body's width.
double equivalentFocalMm(double focalMm, double bodyWidthMm);

}  // namespace orvane::viewfinder
