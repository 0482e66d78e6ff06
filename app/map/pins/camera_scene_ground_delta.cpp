/*
 * Keeps the height difference between the two pins' grounds current. Changes to a pin or a ground
 * start a detached refresh, which uses the pin's own elevation or waits for the lookup. Refreshes
 * can overlap, so a shared request number lets the newest one alone publish its result.
 */
#include "map/pins/camera_scene_ground_delta.h"

#include <utility>

#include "map/pins/camera_height_state.h"
#include "geodata/elevation/elevation_sources.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

int& requestNumber() {
  static int number = 0;
  return number;
}

}  // namespace

platform::ValueNotifier<std::optional<double>>& cameraSceneGroundDelta() {
  static platform::ValueNotifier<std::optional<double>> delta{std::nullopt};
  return delta;
}

QCoro::Task<> refreshCameraSceneGroundDelta(GroundLookup lookup) {
  // Taken before the pin check, so removing a pin also voids a refresh still waiting for a lookup.
  const int request = ++requestNumber();
  const std::optional<common::GeoPoint> camera = cameraPinLocation().value();
  const std::optional<common::GeoPoint> scene = scenePinLocation().value();
  if (!camera || !scene) {
    cameraSceneGroundDelta().setValue(std::nullopt);
    co_return;
  }
  std::optional<double> cameraGround = cameraGroundElevation();
  // An empty lookup is allowed; then just the pins' own elevations count.
  if (!cameraGround && lookup) cameraGround = co_await lookup(*camera);
  if (request != requestNumber()) co_return;
  std::optional<double> sceneGround = sceneGroundElevation().value();
  if (!sceneGround && lookup) sceneGround = co_await lookup(*scene);
  // Checked again because a newer refresh may have started during the second wait too.
  if (request != requestNumber()) co_return;
  // Camera ground 820 and scene ground 790 give 30. With one ground unknown the delta is none, not
  // a difference from 0.
  cameraSceneGroundDelta().setValue(cameraGround && sceneGround ? std::optional<double>(*cameraGround - *sceneGround)
                                                                : std::nullopt);
}

void startCameraSceneGroundDelta() {
  static bool started = false;
  if (started) return;
  started = true;
  const auto refresh = [] { platform::runDetached(refreshCameraSceneGroundDelta(geodata::lookupElevation)); };
  // The notifiers live for the process, so the registrations are never removed.
  cameraPinLocation().addListener(refresh).release();
  scenePinLocation().addListener(refresh).release();
  cameraGroundElevationOverride().addListener(refresh).release();
  cameraMarkerLink().addListener(refresh).release();
  sceneGroundElevation().addListener(refresh).release();
  // Covers pins and grounds that were set before the listeners were added.
  refresh();
}

}  // namespace orvane::map
