#pragma once

#include <cstdint>
#include <optional>

#include "common/geo/geo_point.h"
#include "common/geo/plane_point.h"
#include "common/sky/core/sky_direction.h"
#include "viewfinder/scene/core/scene_target.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

using common::SkyDirection;

// A view direction, radians: yaw clockwise from north, pitch up.
struct AimDirection {
  double yaw = 0;
  double pitch = 0;

  friend bool operator==(const AimDirection&, const AimDirection&) = default;
};

// Targets nearer than this on the ground give no direction to turn to.
inline constexpr double kMinAimGroundDistance = 0.5;  // metres
inline constexpr double kMinAimPitch = -0.7;          // radians

// The direction to the target, its pitch kept within [-0.7, π/2]; none
// when the target stands within 0.5 m of the eye on the ground.
std::optional<AimDirection> aimDirectionTo(const SceneTargetOffset& target, double eyeHeight);

// What aiming at the scene pin does.
enum class AimAtSceneAction {
  aim,        // turn to `direction`
  nothing,    // a pin without a loaded scene, or one at the eye
  notPinned,  // say that the scene is not pinned
};

struct AimAtSceneInput {
  bool hasScenePin = false;
  bool sceneLoaded = false;
  // The pin's target point in the loaded scene, when one was found.
  std::optional<SceneTargetOffset> target{};
  double eyeHeight = 0;
};

struct AimAtSceneResult {
  AimAtSceneAction action = AimAtSceneAction::nothing;
  AimDirection direction{};

  friend bool operator==(const AimAtSceneResult&, const AimAtSceneResult&) = default;
};

AimAtSceneResult aimAtScene(const AimAtSceneInput& input);

// The scene pin as seen from the eye, degrees: azimuth in [0, 360) and the
// altitude (not clamped); none as for aimDirectionTo.
std::optional<SkyDirection> scenePinDirection(const SceneTargetOffset& target, double eyeHeight);

// The turn from `from` to `to`: the yaw change the short way round, in
// (-π, π], and the pitch change.
AimDirection aimTurn(AimDirection from, AimDirection to);

// Below this in both yaw and pitch the view counts as aimed already.
inline constexpr double kAimSettledRadians = 0.0005;

// How a turn of the view to a direction is carried out.
enum class AimRoute {
  turnBackgroundView,  // an active street view or 360° picture turns itself
  keepPictureFraming,  // a flat picture outside calibration keeps its framing
  publishPose,         // already aimed: only the pose is published
  animate,             // the aim animation runs over the turn
};

struct AimRouteInput {
  bool panoramicBackgroundActive = false;  // street view or 360° picture
  bool flatPictureBackground = false;
  bool calibratingPicture = false;
  AimDirection turn{};  // from aimTurn
};

AimRoute aimRoute(const AimRouteInput& input);

// Pixels the viewport is shrunk by on each side before asking whether the
// scene pin is in view.
inline constexpr double kScenePinViewInset = 8;

// None when the pin's direction is unknown; else whether its projection (none
// when it does not project) lies inside the viewport shrunk by 8 px a side.
std::optional<bool> isScenePinInView(const std::optional<SkyDirection>& direction,
                                     const std::optional<common::PlanePoint>& projected, ViewportSize viewport);

// Dragging the sky works on the page's own synthetic view: not sky-only,
// the synthetic background, and the aerial simulation off.
struct SkyDragPossibleInput {
  bool skyOnly = false;
  bool syntheticBackground = true;
  bool aerialOn = false;
};
bool isSkyDragPossible(const SkyDragPossibleInput& input);

// What the sky-drag control does.
enum class SkyDragToggleAction {
  end,          // sky drag was on: turn it off
  unavailable,  // not possible here: say so
  needsScene,   // no scene pin: ask for one
  start,        // turn it on and show the hint
};

struct SkyDragToggleInput {
  bool on = false;
  bool possible = false;
  bool hasScenePin = false;
  std::optional<bool> scenePinInView{};
};

struct SkyDragToggle {
  SkyDragToggleAction action = SkyDragToggleAction::unavailable;
  // Starting with the pin known to be out of view: aim at the scene first.
  bool aimFirst = false;

  friend bool operator==(const SkyDragToggle&, const SkyDragToggle&) = default;
};

SkyDragToggle skyDragToggle(const SkyDragToggleInput& input);

// When the fullscreen chrome hides: each showing restarts the wait, so the
// chrome hides `duration` after the last one. Times in milliseconds of the
// page's clock.
class FullscreenChromeTimer {
 public:
  static constexpr std::int64_t kDefaultDurationMs = 2000;

  // Shows the chrome until `nowMs + durationMs`; true when it was hidden.
  bool show(std::int64_t nowMs, std::int64_t durationMs = kDefaultDurationMs);
  // Hides the chrome once its time has come; true when it hid now.
  bool advance(std::int64_t nowMs);
  bool shown() const { return hideAtMs_.has_value(); }
  // When the chrome hides, while shown.
  std::optional<std::int64_t> hideAtMs() const { return hideAtMs_; }

 private:
  std::optional<std::int64_t> hideAtMs_{};
};

// The camera height sheet opens only with a camera position and when it is
// not open already.
bool canOpenCameraHeightSheet(bool hasCameraPosition, bool sheetOpen);

// How far apart (degrees, in latitude and in longitude) the camera position
// and the position a 3D-tiles surface reading was taken for may lie for the
// reading to be handed to the camera height editor.
inline constexpr double kSurfaceReadingMatchDegrees = 1e-7;

struct SurfaceReadingInput {
  bool threeDTilesBackground = false;
  bool threeDTilesUsable = false;
  std::optional<common::GeoPoint> readingFor{};  // none: no reading yet
  common::GeoPoint cameraPosition{};
};

// Whether the page's latest surface reading belongs to the camera position.
bool surfaceReadingApplies(const SurfaceReadingInput& input);

}  // namespace orvane::viewfinder
