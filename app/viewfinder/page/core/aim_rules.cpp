/*
 * Works out how the view turns towards a scene pin, whether that pin is visible, and what the
 * sky-drag, fullscreen chrome and camera height controls may do. A target offset becomes a yaw and
 * pitch, aimTurn reduces that to a change from the present direction, and aimRoute picks how the
 * change is carried out. Only the chrome timer holds state; the other functions depend on their
 * arguments alone.
 */
#include "viewfinder/page/core/aim_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

namespace {

constexpr double kRadToDeg = 180 / std::numbers::pi;

}  // namespace

std::optional<AimDirection> aimDirectionTo(const SceneTargetOffset& target, double eyeHeight) {
  const double ground = std::hypot(double(target.east), double(target.north));
  // Written as a negated >= so that a NaN distance is rejected too; exactly 0.5 m passes.
  if (!(ground >= kMinAimGroundDistance)) return std::nullopt;
  // East goes first into atan2, which makes north 0 and due east π/2. A target 10 m below the eye
  // and 10 m away has pitch -0.785, which is raised to -0.7.
  return AimDirection{.yaw = std::atan2(double(target.east), double(target.north)),
                      .pitch = std::clamp(std::atan2(double(target.up) - eyeHeight, ground), kMinAimPitch,
                                          std::numbers::pi / 2)};
}

AimAtSceneResult aimAtScene(const AimAtSceneInput& input) {
  // Tested first so that a pin whose scene is not loaded, and which may have no target yet, is not
  // reported as unpinned.
  if (input.hasScenePin && !input.sceneLoaded) return {.action = AimAtSceneAction::nothing};
  if (!input.hasScenePin || !input.target) return {.action = AimAtSceneAction::notPinned};
  const std::optional<AimDirection> direction = aimDirectionTo(*input.target, input.eyeHeight);
  if (!direction) return {.action = AimAtSceneAction::nothing};
  return {.action = AimAtSceneAction::aim, .direction = *direction};
}

std::optional<SkyDirection> scenePinDirection(const SceneTargetOffset& target, double eyeHeight) {
  const double ground = std::hypot(double(target.east), double(target.north));
  if (!(ground >= kMinAimGroundDistance)) return std::nullopt;
  // Adding 360 before fmod lifts negative angles: due west, -90, becomes 270, while north stays 0.
  const double azimuth = std::fmod(std::atan2(double(target.east), double(target.north)) * kRadToDeg + 360, 360);
  return SkyDirection{.azimuth = azimuth, .altitude = std::atan2(double(target.up) - eyeHeight, ground) * kRadToDeg};
}

AimDirection aimTurn(AimDirection from, AimDirection to) {
  // One correction is enough only while the yaws differ by less than a turn and a half. From 170°
  // to -170° the raw -340° becomes +20°.
  double yaw = to.yaw - from.yaw;
  if (yaw > std::numbers::pi) {
    yaw -= 2 * std::numbers::pi;
  } else if (yaw <= -std::numbers::pi) {
    yaw += 2 * std::numbers::pi;
  }
  return {.yaw = yaw, .pitch = to.pitch - from.pitch};
}

AimRoute aimRoute(const AimRouteInput& input) {
  // The order matters: a panoramic background turns itself even when the turn is already below the
  // settled limit.
  if (input.panoramicBackgroundActive) return AimRoute::turnBackgroundView;
  if (input.flatPictureBackground && !input.calibratingPicture) return AimRoute::keepPictureFraming;
  if (std::abs(input.turn.yaw) < kAimSettledRadians && std::abs(input.turn.pitch) < kAimSettledRadians) {
    return AimRoute::publishPose;
  }
  return AimRoute::animate;
}

std::optional<bool> isScenePinInView(const std::optional<SkyDirection>& direction,
                                     const std::optional<common::PlanePoint>& projected, ViewportSize viewport) {
  if (!direction) return std::nullopt;
  if (!projected) return false;
  return projected->x >= kScenePinViewInset && projected->x <= viewport.width - kScenePinViewInset &&
         projected->y >= kScenePinViewInset && projected->y <= viewport.height - kScenePinViewInset;
}

bool isSkyDragPossible(const SkyDragPossibleInput& input) {
  return !input.skyOnly && input.syntheticBackground && !input.aerialOn;
}

SkyDragToggle skyDragToggle(const SkyDragToggleInput& input) {
  if (input.on) return {.action = SkyDragToggleAction::end};
  if (!input.possible) return {.action = SkyDragToggleAction::unavailable};
  if (!input.hasScenePin) return {.action = SkyDragToggleAction::needsScene};
  // An empty optional does not equal false, so unknown visibility starts the drag without aiming
  // first.
  return {.action = SkyDragToggleAction::start, .aimFirst = input.scenePinInView == false};
}

bool FullscreenChromeTimer::show(std::int64_t nowMs, std::int64_t durationMs) {
  // A wait that has run out still counts as shown until advance clears it.
  const bool wasHidden = !hideAtMs_;
  hideAtMs_ = nowMs + durationMs;
  return wasHidden;
}

bool FullscreenChromeTimer::advance(std::int64_t nowMs) {
  // Shown at 1000 for 2000 ms, the chrome stays at 2999 and hides at 3000; later calls return
  // false.
  if (!hideAtMs_ || nowMs < *hideAtMs_) return false;
  hideAtMs_.reset();
  return true;
}

bool canOpenCameraHeightSheet(bool hasCameraPosition, bool sheetOpen) { return hasCameraPosition && !sheetOpen; }

bool surfaceReadingApplies(const SurfaceReadingInput& input) {
  if (!input.threeDTilesBackground || !input.threeDTilesUsable || !input.readingFor) return false;
  return std::abs(input.readingFor->latitude - input.cameraPosition.latitude) <= kSurfaceReadingMatchDegrees &&
         std::abs(input.readingFor->longitude - input.cameraPosition.longitude) <= kSurfaceReadingMatchDegrees;
}

}  // namespace orvane::viewfinder
