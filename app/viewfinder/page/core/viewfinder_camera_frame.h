#pragma once

#include <optional>

#include "viewfinder/page/core/viewfinder_camera_pose.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// The geometry that ties the viewfinder's picture to a real camera: which
// side of the camera's frame spans the picture's height, whether the frame
// stands upright, the limits of the field of view, the refit when the frame
// turns, and what the page saves and publishes of its pose. Angles are in
// radians unless a name says degrees; lengths in mm.

// A camera body's sensor sides as chosen by the user, in either order.
struct FrameBodySides {
  double widthMm = 0;
  double heightMm = 0;

  friend bool operator==(const FrameBodySides&, const FrameBodySides&) = default;
};

// The body used when none is chosen: the full frame of 36 × 24 mm (the
// values of the shared fallback camera body).
inline constexpr FrameBodySides kFullFrameBodySides{36, 24};
// The simulated drone camera's frame: 36 mm upright, 24 mm level.
inline constexpr double kAerialFrameLongSideMm = 36;
inline constexpr double kAerialFrameShortSideMm = 24;
// The equivalent focal length the page shows for the angular projections.
inline constexpr double kAngularViewFocalLengthMm = 14;

// The chosen body, or the full frame when none is chosen.
FrameBodySides cameraBodyOrFullFrame(const std::optional<FrameBodySides>& body);
// The smaller and the larger of the two sides; NaN when either side is NaN.
double bodyShortSideMm(const FrameBodySides& body);
double bodyLongSideMm(const FrameBodySides& body);

// The page values the frame rules read.
struct ViewfinderFrameInputs {
  std::optional<FrameBodySides> cameraBody{};  // none: no body chosen
  bool skyOnly = false;                        // the page shows the sky alone, never upright
  bool aerialMode = false;
  bool aerialPortrait = false;  // the drone shot's portrait flag
  ViewfinderRotationMode rotationMode = ViewfinderRotationMode::autoRotate;
  ViewportSize viewport{};  // logical pixels; the desktop never turns it
};

// Upright by the rotation mode alone: portrait yes, landscape no, auto when
// the viewport's height is at least its width.
bool isUprightByRotationMode(ViewfinderRotationMode mode, ViewportSize viewport);

// Whether the simulated frame stands upright: in aerial mode the drone shot's
// portrait flag; never on the sky-only page; otherwise by the rotation mode.
bool framePortraitRule(const ViewfinderFrameInputs& frame);

// The frame side (mm) that spans the vertical field of view: in aerial mode
// 36 upright and 24 level; on the sky-only page the body's short side;
// otherwise the body's long side upright and its short side level.
double frameWidthMm(const ViewfinderFrameInputs& frame);
// 36 in aerial mode, else the body's long side.
double frameLongSideMm(const ViewfinderFrameInputs& frame);

// The narrowest view: that of a 3000 mm lens over the frame side,
// 2 atan(side / 6000).
double minFieldOfView(double frameWidthMm);
// The widest view of a projection: rectilinear 2 atan(2.25) (132.08°); the
// full sphere π; the fisheye height × (π + 0.12) / (0.96 × shorter side), or
// π while the viewport's shorter side is not positive.
double maxFieldOfView(ViewfinderProjection projection, ViewportSize viewport);
// `fieldOfView` held between the frame's minimum and the projection's
// maximum. NaN stays NaN; a NaN limit holds nothing.
double clampFieldOfView(double fieldOfView, const ViewfinderFrameInputs& frame, ViewfinderProjection projection);

// The focal length (mm) whose view over `frameSideMm` is `fieldOfView`:
// side / (2 tan(fov / 2)); and the view of a focal length over a side.
double frameFocalLengthMm(double frameSideMm, double fieldOfView);
double frameFieldOfView(double frameSideMm, double focalLengthMm);
// The focal length the page shows: the rectilinear view's over the frame
// side, 14 for the other projections.
double viewFocalLengthMm(ViewfinderProjection projection, double fieldOfView, double frameWidthMm);

// What a change of the page's surroundings does to the field of view.
struct FrameRefit {
  std::optional<bool> lastUpright{};  // the orientation to remember (none: forget it)
  // The new vertical field of view when the frame turned; the page then
  // publishes its lens (and turns the street view) after the next frame.
  std::optional<double> fieldOfView{};

  friend bool operator==(const FrameRefit&, const FrameRefit&) = default;
};

// The refit on a turn of the frame: aerial mode and the sky-only page forget
// the orientation; otherwise the rotation mode's orientation is remembered,
// and when it changed from a known one in a rectilinear view the focal length
// is kept: the old side's focal length gives the new side's view, clamped.
// The angular projections and the first orientation are only recorded; a
// refit without a finite answer keeps the view.
FrameRefit refitFrameToOrientation(const ViewfinderFrameInputs& frame, ViewfinderProjection projection,
                                   double fieldOfView, std::optional<bool> lastUpright);

// The street-view zoom of the page's view: the scaled vertical angle widened
// by the viewport's aspect (1 while its height is not positive) to the
// horizontal angle, turned into the street-level zoom (clamp(1 -
// log2(tan(h / 2)), -3, 8) with h held to 0.5°..179°).
double streetViewZoomForFov(double verticalFieldOfView, double fieldOfViewScale, ViewportSize viewport);

// What publishing the pose reads of the page.
struct LensSyncInputs {
  ViewfinderCameraPose pose{};
  double frameWidthMm = 36;
  bool projectionChosen = false;  // the user picked the projection just now
  bool skyOnly = false;
  bool panoramaRenderRunning = false;
  bool panoramaMode = false;
  bool aerialMode = false;
};

// The values handed to the lens preferences' saver.
struct LensSave {
  ViewfinderProjection projection = ViewfinderProjection::rectilinear;
  bool projectionChosen = false;
  double fieldOfView = 0;
  double yaw = 0;
  double pitch = 0;
  double frameWidthMm = 0;

  friend bool operator==(const LensSave&, const LensSave&) = default;
};

// The values set on the shared camera: direction and pitch in degrees, and
// the focal length (mm) when the view has one to share.
struct LensPublication {
  double directionDeg = 0;
  double pitchDeg = 0;
  std::optional<double> focalLengthMm{};

  friend bool operator==(const LensPublication&, const LensPublication&) = default;
};

struct LensSync {
  std::optional<LensSave> save{};
  std::optional<LensPublication> publish{};

  friend bool operator==(const LensSync&, const LensSync&) = default;
};

// What publishing the pose does: nothing on the sky-only page or while the
// panorama is being rendered; otherwise the lens is saved, and published
// unless a fisheye view is shown outside the panorama and aerial modes; the
// focal length is published for a rectilinear view outside the panorama mode.
LensSync lensSyncOf(const LensSyncInputs& page);

}  // namespace orvane::viewfinder
