/*
 * Relates the picture's vertical field of view to the camera frame side that spans it. The
 * orientation rule selects that side, the side sets the narrowest view, and the clamp and the
 * refit build on both. Separate functions turn the view into a street-view zoom and into the
 * values to save and publish. No state is kept: the caller holds the last orientation and passes
 * it back in.
 */
#include "viewfinder/page/core/viewfinder_camera_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "viewfinder/panorama/core/panorama_page_message.h"

namespace orvane::viewfinder {

namespace {

constexpr double kPi = std::numbers::pi;

// The sides compared as numbers: std::min and std::max would answer the
// other side for a NaN in one place and NaN in the other.
bool eitherSideNaN(const FrameBodySides& body) { return std::isnan(body.widthMm) || std::isnan(body.heightMm); }

}  // namespace

FrameBodySides cameraBodyOrFullFrame(const std::optional<FrameBodySides>& body) {
  return body.value_or(kFullFrameBodySides);
}

double bodyShortSideMm(const FrameBodySides& body) {
  if (eitherSideNaN(body)) return std::numeric_limits<double>::quiet_NaN();
  return std::min(body.widthMm, body.heightMm);
}

double bodyLongSideMm(const FrameBodySides& body) {
  if (eitherSideNaN(body)) return std::numeric_limits<double>::quiet_NaN();
  return std::max(body.widthMm, body.heightMm);
}

bool isUprightByRotationMode(ViewfinderRotationMode mode, ViewportSize viewport) {
  switch (mode) {
    case ViewfinderRotationMode::portrait: return true;
    case ViewfinderRotationMode::landscape: return false;
    case ViewfinderRotationMode::autoRotate: break;
  }
  // A square viewport counts as upright.
  return viewport.height >= viewport.width;
}

// Aerial mode is tested before the sky-only page and wins when both are set; the frame side below
// follows the same order.
bool framePortraitRule(const ViewfinderFrameInputs& frame) {
  if (frame.aerialMode) return frame.aerialPortrait;
  if (frame.skyOnly) return false;
  return isUprightByRotationMode(frame.rotationMode, frame.viewport);
}

double frameWidthMm(const ViewfinderFrameInputs& frame) {
  if (frame.aerialMode) return frame.aerialPortrait ? kAerialFrameLongSideMm : kAerialFrameShortSideMm;
  const FrameBodySides body = cameraBodyOrFullFrame(frame.cameraBody);
  if (frame.skyOnly) return bodyShortSideMm(body);
  return framePortraitRule(frame) ? bodyLongSideMm(body) : bodyShortSideMm(body);
}

double frameLongSideMm(const ViewfinderFrameInputs& frame) {
  if (frame.aerialMode) return kAerialFrameLongSideMm;
  return bodyLongSideMm(cameraBodyOrFullFrame(frame.cameraBody));
}

// A 24 mm side gives 2 atan(0.004), about 0.46°.
double minFieldOfView(double frameWidthMm) { return 2 * std::atan(frameWidthMm / 6000); }

double maxFieldOfView(ViewfinderProjection projection, ViewportSize viewport) {
  switch (projection) {
    case ViewfinderProjection::rectilinear: return 2 * std::atan(2.25);
    case ViewfinderProjection::sphere360: return kPi;
    case ViewfinderProjection::fisheye: break;
  }
  // Dividing by the shorter side makes the limit grow with the picture's height: 400 × 800 gives
  // about 6.8 rad, 800 × 400 about 3.4. The test for a positive side avoids a division by zero
  // before the viewport has a size.
  const double shorter = std::min(viewport.width, viewport.height);
  // A fisheye may spill past the half turn so that its circle reaches the
  // corners of a tall picture.
  return shorter > 0 ? viewport.height * (kPi + 0.12) / (shorter * 0.96) : kPi;
}

double clampFieldOfView(double fieldOfView, const ViewfinderFrameInputs& frame, ViewfinderProjection projection) {
  const double lowest = minFieldOfView(frameWidthMm(frame));
  const double highest = maxFieldOfView(projection, frame.viewport);
  // A comparison with NaN is false, so a NaN view or limit falls through to the last return. The
  // lower limit is tested first and wins if the two cross.
  if (fieldOfView < lowest) return lowest;
  if (fieldOfView > highest) return highest;
  return fieldOfView;
}

double frameFocalLengthMm(double frameSideMm, double fieldOfView) {
  return frameSideMm / (2 * std::tan(fieldOfView / 2));
}

double frameFieldOfView(double frameSideMm, double focalLengthMm) {
  return 2 * std::atan(frameSideMm / (2 * focalLengthMm));
}

double viewFocalLengthMm(ViewfinderProjection projection, double fieldOfView, double frameWidthMm) {
  if (projection != ViewfinderProjection::rectilinear) return kAngularViewFocalLengthMm;
  return frameFocalLengthMm(frameWidthMm, fieldOfView);
}

FrameRefit refitFrameToOrientation(const ViewfinderFrameInputs& frame, ViewfinderProjection projection,
                                   double fieldOfView, std::optional<bool> lastUpright) {
  // The empty result also clears the remembered orientation, so the first call after leaving these
  // modes only records one and does not refit from a stale value.
  if (frame.skyOnly || frame.aerialMode) return {};
  const bool upright = isUprightByRotationMode(frame.rotationMode, frame.viewport);
  FrameRefit refit{.lastUpright = upright};
  if (!lastUpright || *lastUpright == upright) return refit;
  if (projection != ViewfinderProjection::rectilinear) return refit;
  const FrameBodySides body = cameraBodyOrFullFrame(frame.cameraBody);
  const double longSide = frameLongSideMm(frame);
  const double shortSide = bodyShortSideMm(body);
  // The focal length comes from the side that spanned the height before the turn. On the full
  // frame, an upright view of 53.13° over 36 mm is a 36 mm lens; turned level, the same lens over
  // 24 mm sees 36.87°.
  const double focal = frameFocalLengthMm(*lastUpright ? longSide : shortSide, fieldOfView);
  // The frame already carries the new orientation, so the clamp uses the limits of the new side.
  const double turned =
      clampFieldOfView(frameFieldOfView(upright ? longSide : shortSide, focal), frame, projection);
  // A NaN body side ends up here as NaN; the view is then left alone, though the new orientation
  // is still recorded.
  if (std::isfinite(turned)) refit.fieldOfView = turned;
  return refit;
}

double streetViewZoomForFov(double verticalFieldOfView, double fieldOfViewScale, ViewportSize viewport) {
  const double aspect = viewport.height > 0 ? viewport.width / viewport.height : 1;
  const double vertical = scaledFieldOfView(verticalFieldOfView, fieldOfViewScale);
  // The aspect multiplies the tangent, not the angle: 90° at an aspect of 2 widens to 126.87°, not
  // 180°. The scale has to be applied before this step, so that both act on the same half tangent.
  const double horizontal = 2 * std::atan(std::tan(vertical / 2) * aspect);
  return zoomOfFieldOfView(horizontal * 180 / kPi);
}

LensSync lensSyncOf(const LensSyncInputs& page) {
  if (page.skyOnly || page.panoramaRenderRunning) return {};
  const ViewfinderCameraPose& pose = page.pose;
  LensSync sync{.save = LensSave{.projection = pose.projection,
                                 .projectionChosen = page.projectionChosen,
                                 .fieldOfView = pose.fieldOfView,
                                 .yaw = pose.yaw,
                                 .pitch = pose.pitch,
                                 .frameWidthMm = page.frameWidthMm}};
  // The lens is still saved here; only the shared camera is left untouched.
  if (pose.projection == ViewfinderProjection::fisheye && !page.panoramaMode && !page.aerialMode) return sync;
  LensPublication publication{.directionDeg = pose.yaw * 180 / kPi, .pitchDeg = pose.pitch * 180 / kPi};
  // In the panorama mode, or with an angular projection, direction and pitch go out without a
  // focal length.
  if (pose.projection == ViewfinderProjection::rectilinear && !page.panoramaMode) {
    publication.focalLengthMm = frameFocalLengthMm(page.frameWidthMm, pose.fieldOfView);
  }
  sync.publish = publication;
  return sync;
}

}  // namespace orvane::viewfinder
