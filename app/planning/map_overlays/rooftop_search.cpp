/*
 * Looks for a building marker that captures the camera pin and asks the user whether to stand on
 * its roof. offerRooftop drives it: it leaves early when the eye height is already settled, has
 * the nearby markers tested one after another, works out the building's base elevation, opens the
 * dialog and passes the answer to the pin settings. Since the work is suspended several times, a
 * shared generation number and the current pin are compared again after the waits, and an outdated
 * search ends silently.
 */
#include "planning/map_overlays/rooftop_search.h"

#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/geo/geodesy.h"
#include "common/markers/user_marker_items.h"
#include "common/models/core/model_script_port.h"
#include "common/terrain/camera_pin_ground_state.h"
#include "geodata/elevation/elevation_sources.h"
#include "map/overlays/markers/user_marker_layer.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/regions/core/kml_overlay.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "user_data/camera_elevation/camera_elevation_store.h"

namespace orvane::planning {
namespace {

// In metres; a marker at exactly this distance still counts.
constexpr double kSearchRadius = 150;
// The question's route (map/surface/ui/rooftop_dialog.h) and the keys of its arguments and answer.
constexpr const char* kRooftopDialogRoute = "map.rooftop_dialog";

// Number of the newest search. A search keeps the value it was started with and is outdated once
// the two differ.
int& searchGeneration() {
  static int generation = 0;
  return generation;
}

std::string elapsed(const QElapsedTimer& clock) { return std::to_string(clock.elapsed()) + "ms"; }

// NaN is spelled out because printf writes it differently from platform to platform.
std::string twoDecimals(double value) {
  if (std::isnan(value)) return "NaN";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The resolved mesh of a model text, read once per text.
std::shared_ptr<const common::models::MeshModel> resolveModelShape(const std::string& text) {
  // Entries stay for the life of the process, keyed by the whole text. A text with an empty mesh
  // is stored as null, so it is not parsed again on the next search.
  static std::map<std::string, std::shared_ptr<const common::models::MeshModel>> shapes;
  if (const auto found = shapes.find(text); found != shapes.end()) return found->second;
  auto mesh = std::make_shared<const common::models::MeshModel>(common::models::readModelText(text));
  if (common::models::isMeshEmpty(*mesh)) mesh.reset();
  shapes.emplace(text, mesh);
  return mesh;
}

// The coordinates are compared exactly, so even a tiny move of the pin ends the search, as does
// removing the pin.
bool stillCurrent(int generation, const common::GeoPoint& pin) {
  if (generation != searchGeneration()) return false;
  const auto camera = map::cameraPinLocation().value();
  return camera && camera->latitude == pin.latitude && camera->longitude == pin.longitude;
}

}  // namespace

// Turns the user's markers into candidates, keeping standable buildings within the radius. A
// marker without a height is judged with height 0.
std::vector<RooftopCandidate> localMapMarkersNear(const common::GeoPoint& pin) {
  std::vector<RooftopCandidate> candidates;
  for (const auto& entry : map::UserMarkerLayer::instance().entries()) {
    const double height = common::markerNumber(entry.data, "height").value_or(0);
    if (!isStandableBuilding(entry.icon, height)) continue;
    const double distance = common::geodesicDistance(pin, entry.point());
    // Written as a negation so that a NaN distance is dropped too.
    if (!(distance <= kSearchRadius)) continue;
    const bool fromSeaLevel = common::markerFromSeaLevel(entry.data);
    const std::optional<double> base = common::markerBottomHeight(entry.data);
    // The marker's bottom height fills just one of two fields: as seaLevelBase it is an elevation
    // of its own, as bottomHeight an offset that offerRooftop adds to the terrain.
    candidates.push_back({.id = entry.sid,
                          .title = entry.title,
                          .point = entry.point(),
                          .height = height,
                          .distance = distance,
                          .localId = entry.sid,
                          .width = common::markerNumber(entry.data, "width"),
                          .modelText = common::markerModelText(entry.data),
                          .modelRotation = common::markerNumber(entry.data, "modelRotate").value_or(0),
                          .seaLevelBase = fromSeaLevel ? base : std::nullopt,
                          .bottomHeight = fromSeaLevel ? std::nullopt : base});
  }
  return nearRooftopCandidates(std::move(candidates));
}

// Takes the most exact shape at hand: KML footprint, then mesh, then plain width. The arguments
// are copies, so they outlive a suspension of the caller's loop.
QCoro::Task<RooftopCapture> testRooftopCapture(RooftopCandidate candidate, common::GeoPoint pin) {
  if (candidate.modelText) {
    const std::string& text = *candidate.modelText;
    // A KML text without polygons goes straight to the width test; it is never read as a mesh.
    if (text.find("kml_polygon") != std::string::npos) {
      const map::KmlOverlay overlay = map::parseKmlOverlayId(text);
      if (!overlay.polygons.empty()) co_return rooftopCaptureByFootprint(overlay.polygons, pin);
    } else if (const auto mesh = resolveModelShape(text)) {
      // The bearing runs from the building to the pin, so the mesh is tested on the side where the
      // pin lies.
      co_return rooftopCaptureByMesh(*mesh, candidate.modelRotation, common::bearingBetween(candidate.point, pin),
                                     candidate.distance);
    }
  }
  co_return rooftopCaptureByWidth(candidate.width, candidate.distance);
}

// Tests candidates in the order localMapMarkersNear returns them and stops as soon as the
// selection wants no more, which spares the remaining models from being parsed.
QCoro::Task<std::optional<RooftopCandidate>> findRooftopBuilding(common::GeoPoint pin) {
  QElapsedTimer clock;
  clock.start();
  const std::size_t seen = map::UserMarkerLayer::instance().entries().size();
  const std::vector<RooftopCandidate> candidates = localMapMarkersNear(pin);
  platform::logLine("[rooftop] on-map markers: " + std::to_string(seen) + " local + 0 shared, " +
                    std::to_string(candidates.size()) + " standable buildings to test");
  RooftopSelection selection;
  for (const auto& candidate : candidates) {
    if (!selection.wantsMore()) break;
    const RooftopCapture capture = co_await testRooftopCapture(candidate, pin);
    platform::logLine("[rooftop] " + candidate.title + ": " + twoDecimals(candidate.distance) +
                      " m away, captured=" + (capture.captured ? "true" : "false") +
                      " inside=" + (capture.inside ? "true" : "false") + " (" + elapsed(clock) + ")");
    selection.record(candidate, capture);
  }
  co_return selection.result();
}

QCoro::Task<> offerRooftop(common::GeoPoint pin, QPointer<const QWidget> context) {
  // Raised before any early exit, so a call that ends at once still cancels an older search.
  const int generation = ++searchGeneration();
  if (context.isNull()) {
    platform::logLine("[rooftop] no prompt handler attached");
    co_return;
  }
  auto& ground = common::CameraPinGroundState::instance();
  if (ground.cameraMarkerLink.value()) {
    platform::logLine("[rooftop] skipped: a camera marker already sets the eye");
    co_return;
  }
  if (ground.explicitGroundElevationSet) {
    platform::logLine("[rooftop] skipped: this spot already has an elevation");
    co_return;
  }
  // Without a store the search simply goes on; only a saved elevation found for this pin ends it.
  if (const auto store = co_await user_data::openCameraElevationStore()) {
    if (user_data::findCameraElevation(*store, pin)) {
      platform::logLine("[rooftop] skipped: this spot has a saved ground elevation");
      co_return;
    }
  }
  // The pin may have moved or a newer search begun while the store was opening; the same check
  // follows the later waits.
  if (!stillCurrent(generation, pin)) co_return;
  QElapsedTimer clock;
  clock.start();
  const std::optional<RooftopCandidate> found = co_await findRooftopBuilding(pin);
  platform::logLine("[rooftop] search done at " + elapsed(clock));
  if (!stillCurrent(generation, pin)) co_return;
  if (!found) {
    platform::logLine("[rooftop] no standable building captures the pin");
    co_return;
  }
  // A sea-level base of 212 is used as it is, with no terrain lookup. Otherwise terrain at 200
  // with a bottom height of 5 gives 205, and a missing bottom height counts as 0.
  std::optional<double> base = found->seaLevelBase;
  if (!base) {
    if (const auto terrain = co_await geodata::lookupElevation(found->point)) base = *terrain + found->bottomHeight.value_or(0);
  }
  platform::logLine("[rooftop] base elevation at " + elapsed(clock));
  if (!stillCurrent(generation, pin)) co_return;
  if (!base) {
    platform::logLine("[rooftop] " + found->title + ": no base elevation available");
    co_return;
  }
  // The widget may have been destroyed during the waits, in which case the QPointer is null by
  // now.
  platform::ui::Navigator* navigator = context ? platform::ui::Navigator::of(context.data()) : nullptr;
  if (!navigator) {
    platform::logLine("[rooftop] no prompt handler attached");
    co_return;
  }
  platform::logLine("[rooftop] asking at " + elapsed(clock));
  const nlohmann::json answer = co_await navigator->pushNamed(
      kRooftopDialogRoute, {{"markerId", found->id}, {"title", found->title}, {"baseElevationM", *base},
                            {"roofHeightM", found->height}, {"flag", found->inside}});
  // The dialog can stay open for long, so the pin is checked once more before anything is applied.
  // An answer that is not an object changes nothing.
  if (!stillCurrent(generation, pin) || !answer.is_object()) co_return;
  // A key missing from the answer counts as false; the answer is passed on even when both are
  // false.
  co_await map::homeMapPinSettings().applyRooftopAnswer(found->id, *base, found->height,
                                                        answer.value("standOnRoof", false),
                                                        answer.value("hideBuilding", false));
}

}  // namespace orvane::planning
