#pragma once

#include <optional>
#include <string>

#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// While a street-view or photo panorama is behind the overlays, the panorama
// leads and the page's pose follows it; these are the conversions between
// the two. Angles of the pose are radians, those of the panorama degrees;
// `fieldOfViewScale` is the pose's widening of its vertical field of view
// and the viewport (logical px) gives the aspect (1 while its height is not
// positive).

// The vertical field of view (radians) of a street-view zoom:
// 2 atan(2^(1 - zoom) x h / w / scale), kept between the view of a 3000 mm
// lens over `frameWidthMm` and the widest rectilinear view, 2 atan(2.25).
double fovForStreetViewZoom(double zoom, double fieldOfViewScale, ViewportSize viewport, double frameWidthMm);

// The street-view zoom of the widest rectilinear view: the panorama is
// never let out beyond what the viewfinder can frame.
double minimumStreetViewZoom(double fieldOfViewScale, ViewportSize viewport);

// The horizontal field of view (degrees) handed to the photo panorama:
// the pose's widened across the viewport (aspect 1.5 without a height),
// within 20..120.
double photoPanoramaFieldOfView(double fieldOfView, double fieldOfViewScale, ViewportSize viewport);

// The pose a panorama reported, and, for the street view, the zoom to send
// back when it went wider than the widest rectilinear view.
struct PanoramaPose {
  double yaw = 0;
  double pitch = 0;
  double fieldOfView = 0;
  std::optional<double> answeredZoom;

  friend bool operator==(const PanoramaPose&, const PanoramaPose&) = default;
};

struct PanoramaReport {
  double heading = 0;  // degrees, any turn
  double pitch = 0;    // degrees
  double zoom = 1;     // street-view zoom
  bool streetView = false;
  double fieldOfViewScale = 1;
  ViewportSize viewport{};
  double frameWidthMm = 36;
};

// Yaw the heading turned into [0, 2 pi), pitch within [-0.7, pi/2], and the
// field of view of the zoom; a street view wider than its minimum zoom (by
// more than 0.001) is held at that minimum and answered with it.
PanoramaPose panoramaPoseOf(const PanoramaReport& report);

// A drag and pinch over a panorama: the pose at this update, the field of
// view when the pinch started, the focal point's movement since the last
// update (px, already turned to the view) and the scale since the start.
struct PanoramaGesture {
  double yaw = 0;
  double pitch = 0;
  double fieldOfView = 0;
  double pinchStartFov = 0;
  double dx = 0;
  double dy = 0;
  double scale = 1;
  double fieldOfViewScale = 1;
  ViewportSize viewport{};
  double frameWidthMm = 36;
};

// The panorama's new pose and the street-view zoom that shows it: the view
// moves with the finger at 2 tan(f / 2) x scale / max(1, h) radians per
// pixel; a pinch divides the tangent of the starting half field of view by
// its scale, within the rectilinear limits.
struct PanoramaGestureResult {
  double yaw = 0;
  double pitch = 0;
  double fieldOfView = 0;
  double zoom = 0;

  friend bool operator==(const PanoramaGestureResult&, const PanoramaGestureResult&) = default;
};
PanoramaGestureResult panoramaGesturePose(const PanoramaGesture& gesture);

// The script calls of the street-view page: "svSetPov(heading, pitch,
// zoom)" with "undefined" for no zoom, and "svTapAt(x, y)"; numbers in
// their shortest text, a whole one keeping ".0".
std::string streetViewPovScript(double headingDeg, double pitchDeg, std::optional<double> zoom);
std::string streetViewTapScript(double x, double y);

}  // namespace orvane::viewfinder
