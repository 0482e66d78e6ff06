#pragma once

#include <optional>
#include <string_view>

#include "common/geo/plane_rect.h"
#include "viewfinder/page/core/aerial_shot_settings.h"

namespace orvane::viewfinder {

// Whether a capture keeps the drone's own frame: the aerial simulation is on
// with one of the built-in presets (the user's own drone, "custom", takes the
// composition's aspect ratio).
bool usesDronePresetFrame(bool aerialOn, std::string_view presetId);

// The simulated camera frame over the view: a drone's 3:2 in the aerial
// simulation, else the camera body's long over short side (full frame
// without a body), standing upright when the frame is portrait. Only the
// rectilinear projection draws one, and not over a picture or the camera.
struct SimulatedFrameInput {
  double viewWidth = 0;
  double viewHeight = 0;
  bool rectilinear = true;
  bool pictureOrCameraBackground = false;
  bool aerialOn = false;
  double bodyLongSideMm = 36;
  double bodyShortSideMm = 24;
  bool portrait = false;
};
inline constexpr double kAerialFrameAspect = 1.5;

std::optional<common::PlaneRect> simulatedFrameRect(const SimulatedFrameInput& input);

// What the crop of a captured picture depends on.
struct CaptureRegionInput {
  double viewWidth = 0;
  double viewHeight = 0;
  bool fullscreen = false;
  bool aerialOn = false;
  bool dronePresetFrame = false;
  // The composition's aspect ratio (long side over short side), none for
  // the free composition.
  std::optional<double> compositionAspect{};
  // The simulated camera frame drawn over the view, none when none is.
  std::optional<common::PlaneRect> simulatedFrame{};
};

// The largest rectangle of `ratio` (width over height) centred in a `width`
// by `height` area; none for a ratio or a side that is not above 0.
std::optional<common::PlaneRect> fitAspectRect(double ratio, double width, double height);

// The part of the view the picture shows: the whole view in fullscreen
// without the aerial simulation; else the simulated frame, cut to the
// composition's ratio when it has one (the drone's own frame keeps its
// shape); without a frame the ratio's largest rectangle in the view, else the
// whole view. A portrait area takes the ratio turned.
common::PlaneRect captureRegion(const CaptureRegionInput& input);

}  // namespace orvane::viewfinder
