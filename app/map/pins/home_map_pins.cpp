/*
 * Placing, moving and clearing the two home-map pins runs through placeHomeMapPin, which publishes
 * the point and then starts what follows from it. The camera branch drops what belonged to the old
 * place, renews the ground elevation and aims; the scene branch starts a new generation, resets
 * height and ground and looks for nearby heights. Points, selection, label and scene generation
 * live in the shared HomeMapCameraState, and the notifier functions hand out references into it.
 * Slower work runs detached or through the optional hooks of pinPlacementPort, so a scene result
 * has to be checked against the generation it was started under.
 */
#include "map/pins/home_map_pins.h"

#include <QString>
#include <QWidget>
#include <chrono>
#include <utility>

#include "common/context/planning_place.h"
#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/terrain/camera_pin_ground_state.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/pin_marker.h"
#include "map/pins/pin_position_store.h"
#include "map/pins/ports.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_helpers.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "user_data/camera_elevation/camera_ground_resolution.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

map::HomeMapCameraState& state() { return map::homeMapCameraState(); }

std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// Step 3 of a scene placement: which label the scene shows afterwards.
void updateSceneLabel(const std::optional<GeoPoint>& point, const std::optional<std::string>& given, bool moved) {
  std::string label = given ? trimmed(*given) : std::string();
  // Taken out even when a given label wins or the pin is being cleared, so a pending label serves
  // one placement and cannot stick to a later one.
  std::optional<std::string> pending = std::exchange(state().pendingSceneLabel, std::nullopt);
  // A given label of blanks is empty after trimming and falls back to the pending one.
  if (label.empty() && pending) label = *pending;
  if (!point) {
    state().sceneLabel.setValue(std::nullopt);
  } else if (!label.empty()) {
    state().sceneLabel.setValue(label);
  } else if (moved) {
    // A moved pin without a label loses the old name; placed again where it stood, it keeps it.
    state().sceneLabel.setValue(std::nullopt);
  }
}

// The camera loses what belonged to its old place.
void forgetCameraPlace(bool keepCameraHeight) {
  auto& ground = common::CameraPinGroundState::instance();
  ground.explicitGroundElevationSet = false;
  // Takes the surface out of the height: 11.5 m with a 10 m surface becomes 1.5 m over a surface
  // of 0.
  if (!keepCameraHeight) setCameraHeight(cameraHeight().value() - cameraSurfaceHeight().value(), 0.0);
  if (cameraGroundElevationOverride().value()) cameraGroundElevationOverride().setValue(std::nullopt);
  if (appliedCameraElevation().value()) appliedCameraElevation().setValue(std::nullopt);
  homeMapPinSettings().setCameraHostModelIds({});
}

void followCamera(const std::optional<GeoPoint>& point, bool moved, const PinPlacementOptions& options) {
  if (moved) forgetCameraPlace(options.keepCameraHeight);
  if (options.resolveGroundElevation) {
    platform::runDetached(user_data::resolveCameraGround(options.keepCameraHeight));
  } else {
    // Without a new lookup the generations still have to grow, so that a result under way for the
    // earlier place is dropped.
    bumpCameraElevationGenerations();
  }
  if (!point) return;
  const PinPlacementPort& port = pinPlacementPort.get();
  if (moved && options.checkRooftop && port.probeRooftop) port.probeRooftop(*point, options.context);
  // The order is a priority: the rocket aim is tried only when the transit snap is unset or
  // declines, and the plain aim only when both do.
  const bool tookOver = (port.snapCameraToTransit && port.snapCameraToTransit(*point)) ||
                        (port.aimAtRocketTransit && port.aimAtRocketTransit(*point));
  if (!tookOver) map::aimCameraAtScene(/*onlyWhenOutsideView=*/true);
}

void followScene(const std::optional<GeoPoint>& point, const PinPlacementOptions& options) {
  auto& camera = state();
  // Kept in a local so the nearby lookup below carries the number of this very move.
  const int generation = ++camera.sceneGeneration;
  camera.sceneGroundElevationExplicit = false;
  storeSceneGroundElevation(std::nullopt);
  if (!point) {
    saveSceneHeight(std::nullopt);
    if (sceneAppliedElevation().value()) sceneAppliedElevation().setValue(std::nullopt);
    return;
  }
  // The subject starts on the ground at its new point, while a cleared pin has no height. This
  // must come before the nearby lookup, or the 0 could overwrite a height it found.
  saveSceneHeight(0.0);
  if (const auto& nearby = pinPlacementPort.get().applySceneElevationNearby) nearby(generation, *point, options.context);
  map::aimCameraAtScene(/*onlyWhenOutsideView=*/true);
}

void persistPin(HomeMapPinKind kind, const std::optional<GeoPoint>& point) {
  if (kind == HomeMapPinKind::camera) {
    storePinPosition(point, user_data::kPrefCameraPinLat, user_data::kPrefCameraPinLng);
  } else {
    storePinPosition(point, user_data::kPrefScenePinLat, user_data::kPrefScenePinLng);
  }
}

}  // namespace

std::string_view pinKindName(HomeMapPinKind kind) { return kind == HomeMapPinKind::camera ? "camera" : "scene"; }

std::string pinMarkerId(HomeMapPinKind kind) { return "home_map_pin_" + std::string(pinKindName(kind)); }

// The literals must stay equal to what pinMarkerId builds from pinKindName, or taps on the pins
// would no longer be recognised.
std::optional<HomeMapPinKind> pinKindOfMarkerId(std::string_view markerId) {
  if (markerId == "home_map_pin_camera") return HomeMapPinKind::camera;
  if (markerId == "home_map_pin_scene") return HomeMapPinKind::scene;
  return std::nullopt;
}

platform::ValueNotifier<std::optional<GeoPoint>>& cameraPinLocation() { return state().cameraPinPoint; }
platform::ValueNotifier<std::optional<GeoPoint>>& scenePinLocation() { return state().scenePinPoint; }
platform::ValueNotifier<std::optional<GeoPoint>>& pinLocationNotifier(HomeMapPinKind kind) {
  return state().pinPoint(kind);
}
platform::ValueNotifier<std::optional<HomeMapPinKind>>& selectedPin() { return state().selectedPinKind; }

void clearSelectedPin() {
  if (selectedPin().value()) selectedPin().setValue(std::nullopt);
}

platform::ValueNotifier<std::optional<std::string>>& sceneLabel() { return state().sceneLabel; }

void setPendingSceneLabel(const std::string& text) { state().pendingSceneLabel = trimmed(text); }

PinRgb pinColour(HomeMapPinKind kind) {
  return kind == HomeMapPinKind::camera ? PinRgb{63, 109, 181} : PinRgb{236, 54, 96};
}

// Derived from pinColour so the two cannot drift apart: about 217 for the camera and 346 for the
// scene.
double pinMarkerHue(HomeMapPinKind kind) { return hsvHue(pinColour(kind)); }

int sceneGeneration() { return state().sceneGeneration; }

void placeHomeMapPin(HomeMapPinKind kind, std::optional<GeoPoint> point, PinPlacementOptions options) {
  // Checked before anything is touched, so an invalid point does not even use up the pending
  // label; none passes, as it means clearing.
  if (point && !common::isValidLatLng(point)) return;
  auto& location = pinLocationNotifier(kind);
  // Copied before the new point is published below, since afterwards the notifier would hold the
  // target and no move would be seen. A caller that has already changed the notifier passes
  // previousPoint.
  const std::optional<GeoPoint> reference = options.previousPoint ? options.previousPoint : location.value();
  const bool moved = pinPlacementMoves(reference, point);
  // Done before the point is published, so listeners of the point already find the matching label.
  if (kind == HomeMapPinKind::scene) updateSceneLabel(point, options.sceneLabel, moved);

  location.setValue(point);
  refreshPinMarker(kind);
  if (!point && selectedPin().value() == kind) clearSelectedPin();

  // The camera is followed even without a move, which renews its ground and aim; a scene placed on
  // the same spot keeps its height, ground and generation.
  if (kind == HomeMapPinKind::camera) {
    followCamera(point, moved, options);
  } else if (moved) {
    followScene(point, options);
  }
  persistPin(kind, point);
}

void togglePinAtMapCenter(const QWidget* context, HomeMapPinKind kind) {
  const auto messages = common::appMessagesOf(context);
  const std::string name =
      kind == HomeMapPinKind::camera ? messages->message("pin_label_camera") : messages->message("pin_label_scene");
  std::string text;
  // Removal comes first and does not ask for the map centre, so it works while the map is not
  // ready.
  if (pinLocationNotifier(kind).value()) {
    placeHomeMapPin(kind, std::nullopt);
    text = messages->formatMessage("snack_pin_removed", {{"pin", name}});
  } else if (const std::optional<GeoPoint> centre = homeMapCamera().currentCameraTarget()) {
    placeHomeMapPin(kind, centre, {.context = context, .checkRooftop = true});
    text = messages->formatMessage("snack_pin_added", {{"pin", name}});
  } else {
    text = messages->message("main_map_not_ready");
  }
  common::showSnackMessage(context, QString::fromStdString(text), std::nullopt, std::chrono::seconds(1));
}

void announceSceneHeightFromMarker(int generation, const GeoPoint& point, const SceneHeightCandidate& candidate,
                                   const QWidget* context) {
  if (generation != sceneGeneration()) return;
  const std::optional<GeoPoint> scene = scenePinLocation().value();
  // Exact comparison of doubles: the caller must hand back the point it was given, not one rounded
  // or recomputed.
  if (!scene || scene->latitude != point.latitude || scene->longitude != point.longitude) return;
  if (!context) {
    if (const auto& handler = pinPlacementPort.get().sceneHeightFromMarker) handler(candidate.height, candidate.title);
    return;
  }
  // A message needs a view that is still shown; the caller hands over a
  // guarded pointer's target, so a deleted view never arrives here.
  if (!context->isVisible()) return;
  const std::string text = common::appMessagesOf(context)->formatMessage(
      "hmsel_scene_height_from_marker",
      {{"height", common::formatHeightPrecise(candidate.height)}, {"marker", candidate.title}});
  common::showSnackMessage(context, QString::fromStdString(text), std::nullopt, std::chrono::seconds(2));
}

}  // namespace orvane::map
