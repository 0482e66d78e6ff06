/*
 * Converts between the panorama's heading, pitch and zoom and the page's yaw, pitch and field of
 * view, and writes the script calls that move the street-view page. Reports come in through
 * panoramaPoseOf; gestures go through panoramaGesturePose, which also gives the zoom for the new
 * view. Both hold pitch and field of view to the same limits, so the two directions agree on what
 * can be shown.
 */
#include "viewfinder/page/core/street_view_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/number_text.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/panorama/core/panorama_page_message.h"

namespace orvane::viewfinder {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegrees = 180 / kPi;
// About 132 degrees across the whole view, as 2 atan(2.25).
constexpr double kWidestHalfTangent = 2.25;
// Radians, about 40 degrees below the horizon; the upper limit is straight up.
constexpr double kLowestPitch = -0.7;
// Reported zooms this far below the minimum are still taken as it.
constexpr double kZoomTolerance = 0.001;

double aspectOf(ViewportSize viewport) { return viewport.height > 0 ? viewport.width / viewport.height : 1; }

double widestFieldOfView() { return 2 * std::atan(kWidestHalfTangent); }

double heldFieldOfView(double fieldOfView, double frameWidthMm) {
  return std::clamp(fieldOfView, minFieldOfView(frameWidthMm), widestFieldOfView());
}

double heldPitch(double pitch) { return std::clamp(pitch, kLowestPitch, kPi / 2); }

}  // namespace

// At zoom 1 on a 1600 x 800 viewport with scale 1, the half tangent is 1 / 2, so the view is about
// 53 degrees high; zoom 0 doubles the tangent and gives 90 degrees.
double fovForStreetViewZoom(double zoom, double fieldOfViewScale, ViewportSize viewport, double frameWidthMm) {
  // exp2 is exact for the whole zooms the page meets most.
  const double halfTangent = std::exp2(1 - zoom) / aspectOf(viewport);
  return heldFieldOfView(2 * std::atan(halfTangent / fieldOfViewScale), frameWidthMm);
}

double minimumStreetViewZoom(double fieldOfViewScale, ViewportSize viewport) {
  return streetViewZoomForFov(widestFieldOfView(), fieldOfViewScale, viewport);
}

double photoPanoramaFieldOfView(double fieldOfView, double fieldOfViewScale, ViewportSize viewport) {
  const double aspect = viewport.height > 0 ? viewport.width / viewport.height : 1.5;
  const double horizontal = 2 * std::atan(std::tan(fieldOfView / 2) * fieldOfViewScale * aspect);
  return std::clamp(horizontal * kDegrees, 20.0, 120.0);
}

PanoramaPose panoramaPoseOf(const PanoramaReport& report) {
  PanoramaPose pose;
  // The inner fmod keeps the sign of the heading, so a turn is added and folded again: -90 becomes
  // 270, and 725 becomes 5.
  pose.yaw = std::fmod(std::fmod(report.heading, 360) + 360, 360) / kDegrees;
  pose.pitch = heldPitch(report.pitch / kDegrees);
  double zoom = report.zoom;
  if (report.streetView) {
    const double minimum = minimumStreetViewZoom(report.fieldOfViewScale, report.viewport);
    // Without the tolerance, a zoom reported back with a small rounding error could be answered
    // again and again. Within it no answer is sent, yet fovForStreetViewZoom still caps the view.
    if (zoom < minimum - kZoomTolerance) {
      zoom = minimum;
      pose.answeredZoom = minimum;
    }
  }
  pose.fieldOfView = fovForStreetViewZoom(zoom, report.fieldOfViewScale, report.viewport, report.frameWidthMm);
  return pose;
}

PanoramaGestureResult panoramaGesturePose(const PanoramaGesture& gesture) {
  // The sky angle of one pixel at the view's centre: a 90 degree view 1000 px high with scale 1
  // gives 0.002, so dragging 100 px right lowers the yaw by 0.2 radians. The floor of 1 avoids
  // dividing by a zero height.
  const double radiansPerPixel =
      2 * std::tan(gesture.fieldOfView / 2) * gesture.fieldOfViewScale / std::max(1.0, gesture.viewport.height);
  PanoramaGestureResult result;
  result.yaw = std::fmod(std::fmod(gesture.yaw - gesture.dx * radiansPerPixel, 2 * kPi) + 2 * kPi, 2 * kPi);
  result.pitch = heldPitch(gesture.pitch + gesture.dy * radiansPerPixel);
  // The scale counts from the start of the pinch, so it divides the starting view's tangent; using
  // the current view would compound it at every update. A start of 90 degrees at scale 2 gives
  // about 53. A scale of exactly 1 passes the current view through unclamped.
  result.fieldOfView =
      gesture.scale == 1
          ? gesture.fieldOfView
          : heldFieldOfView(2 * std::atan(std::tan(gesture.pinchStartFov / 2) / gesture.scale), gesture.frameWidthMm);
  // Taken from the held field of view, so the zoom sent out matches the pose returned beside it.
  result.zoom = streetViewZoomForFov(result.fieldOfView, gesture.fieldOfViewScale, gesture.viewport);
  return result;
}

std::string streetViewPovScript(double headingDeg, double pitchDeg, std::optional<double> zoom) {
  return "svSetPov(" + base::shortestDoubleText(headingDeg) + ", " + base::shortestDoubleText(pitchDeg) + ", " +
         (zoom ? base::shortestDoubleText(*zoom) : std::string("undefined")) + ")";
}

std::string streetViewTapScript(double x, double y) {
  return "svTapAt(" + base::shortestDoubleText(x) + ", " + base::shortestDoubleText(y) + ")";
}

}  // namespace orvane::viewfinder
