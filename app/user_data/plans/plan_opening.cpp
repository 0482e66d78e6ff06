/*
 * Opens stored plans and applies their documents to the live camera, map, tides, planning time,
 * lens and exposure. An opening takes a generation number, settles which plan and shot are active,
 * then runs the numbered steps of applyPlanJson and finally resets the scene history. The
 * generation is compared again after waits, so a run overtaken by a newer one stops without
 * undoing what it has done. The outside world is reached through ports whose hooks may be unset;
 * such a step is skipped, in most cases with a log line, and the rest goes on.
 */
#include "user_data/plans/plan_opening.h"

#include <atomic>
#include <chrono>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/format/value_readers.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/ports.h"
#include "user_data/items/open_plan_snapshots.h"
#include "user_data/items/user_data_items.h"
#include "user_data/plans/ports.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {
namespace {

std::atomic<std::int64_t> planGeneration{0};
std::atomic<bool> planTouched{false};

// Bounds how long an opening waits for the map, since the later steps do not start until
// restoreCameraWithin returns.
constexpr std::chrono::milliseconds kCameraRestoreLimit{3000};

void logNotAvailable(const char* step) { platform::logLine(std::string("[plan] ") + step + " not available, skipped"); }

void logProblems(const PlanDocument& plan) {
  for (const auto& problem : plan.problems) platform::logLine("[plan] skipped " + problem);
}

// Moves the map camera, giving up after the limit; the move's failure or
// time-out is logged and the opening goes on.
QCoro::Task<> restoreCamera(decltype(PlanOpeningPort::restorePlanCamera) restore, PlanDocument plan) {
  // Owns its copy of the mover: after a time-out the move runs on past the opening.
  co_await restore(plan.mapTarget, plan.mapZoom, plan.mapBearing.value_or(0), plan.mapTilt.value_or(0));
}

// A failed or timed-out move ends in the catch and is only logged, because pins, heights and time
// can be applied without it. The caller must still check the generation afterwards, as up to three
// seconds may have passed.
QCoro::Task<> restoreCameraWithin(const PlanOpeningPort& port, const PlanDocument& plan) {
  auto move = restoreCamera(port.restorePlanCamera, plan);
  try {
    co_await platform::withTimeout(std::move(move), kCameraRestoreLimit);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[plan] camera restore failed, continuing: ") + error.what());
  }
}

// An opened plan starts a history of its own.
void finishOpening(std::int64_t generation, const PlanOpeningPort& port) {
  // applyPlanJson returns normally even when it was overtaken, so this check keeps an old run from
  // resetting the history of the newer plan.
  if (!isPlanGenerationCurrent(generation)) return;
  sceneHistory().reset();
  if (port.refreshPlanEditor) port.refreshPlanEditor();
}

}  // namespace

// With 4 current, the next opening gets 5 and isPlanGenerationCurrent(4) is false from then on,
// which is what stops the older run at its next check.
std::int64_t nextPlanGeneration() {
  planTouched = true;
  return ++planGeneration;
}
std::int64_t currentPlanGeneration() { return planGeneration; }
bool isPlanGenerationCurrent(std::int64_t generation) { return generation == planGeneration; }
bool planOpenedThisRun() { return planTouched; }

PlanningTimeSetter usualPlanningTimeSetter() {
  return [](base::DateTime time) -> QCoro::Task<> {
    common::setPlanningTime(time, false);
    co_return;
  };
}

// The preference is read once, on the first call; after that the notifier changes through
// setValue, as in storeOpenedShotSid.
platform::ValueNotifier<std::string>& openedShotSid() {
  static platform::ValueNotifier<std::string> notifier{
      platform::Preferences::instance().getString(kOpenedShotSidKey).value_or("")};
  return notifier;
}

std::optional<RememberedPlanOrientation>& rememberedPlanOrientation() {
  static std::optional<RememberedPlanOrientation> value;
  return value;
}

std::optional<LegacyTideSite>& legacyPlanTideSite() {
  static std::optional<LegacyTideSite> value;
  return value;
}

// The preference is written before the notifier, so a listener that reads the preference on a
// change finds the new id there.
QCoro::Task<> storeOpenedShotSid(std::string shotSid, std::int64_t generation) {
  // The preference store is read at start, so there is nothing to wait for.
  if (!isPlanGenerationCurrent(generation)) co_return;
  auto& preferences = platform::Preferences::instance();
  if (shotSid.empty()) {
    preferences.remove(kOpenedShotSidKey);
  } else {
    preferences.setString(kOpenedShotSidKey, shotSid);
  }
  if (!isPlanGenerationCurrent(generation)) co_return;
  openedShotSid().setValue(std::move(shotSid));
}

// Blank text counts as missing at the first two sources: an item titled "  " falls through to the
// document's title, and "  Dunes " comes back as "Dunes". The active plan reference helps when the
// store has no usable title for the id, and its title is returned untrimmed.
std::string planTitleBySid(UserDataStore& store, const std::string& planSid) {
  if (const auto item = readStoredItem(store, OrvaneUserDataKind::plan, planSid)) {
    if (auto title = common::trimmedTextOrNull(item->title ? nlohmann::json(*item->title) : nlohmann::json())) {
      return *title;
    }
    const nlohmann::json document = common::decodeJsonObjectOrEmpty(item->data);
    if (const auto found = document.find("title"); found != document.end() && found->is_string()) {
      if (auto title = common::trimmedTextOrNull(*found)) return *title;
    }
  }
  const auto& port = planOpeningPort.get();
  if (port.activePlanReference) {
    if (const auto active = port.activePlanReference(); active && active->first == planSid) return active->second;
  }
  return {};
}

// There are three cases: the session autosave, a shot and a plan. The autosave clears the active
// plan, a shot makes its parent active and stores its own id, and a plan makes itself active and
// clears the shot id. Only the plan case records a snapshot. All three then apply the document
// without its orientation, as applyOrientation keeps its default of false.
QCoro::Task<> openStoredPlan(UserDataStore& store, std::int64_t generation, UserDataItem item,
                             PlanningTimeSetter setter) {
  if (!isPlanGenerationCurrent(generation)) co_return;
  const nlohmann::json document = common::decodeJsonObjectOrEmpty(item.data);
  const PlanOpeningPort port = planOpeningPort.get();

  if (isSessionAutosaveSid(item.sid)) {
    if (port.clearActivePlan) {
      co_await port.clearActivePlan();
    } else {
      logNotAvailable("clearing the active plan");
    }
    co_await storeOpenedShotSid({}, generation);
    co_await applyPlanJson(document, generation, setter);
    finishOpening(generation, port);
    co_return;
  }

  // The default title doubles as the mark for "none found", so a document that is really titled
  // "Untitled plan" also yields to the item's title. The document comes first here, the reverse of
  // planTitleBySid.
  std::string title = "Untitled plan";
  if (const auto found = document.find("title"); found != document.end() && found->is_string()) {
    if (auto text = common::trimmedTextOrNull(*found)) title = *text;
  }
  if (title == "Untitled plan" && item.title) {
    if (auto text = common::trimmedTextOrNull(nlohmann::json(*item.title))) title = *text;
  }
  // The item's own parent wins; the document's "parentSid" is consulted only when that is missing
  // or empty. Blank text there means no parent, and the item is opened as a plan.
  std::string parent = item.parentSid.value_or("");
  if (parent.empty()) {
    if (const auto found = document.find("parentSid"); found != document.end() && found->is_string()) {
      parent = common::trimmedTextOrNull(*found).value_or("");
    }
  }

  if (!parent.empty()) {
    std::string parentTitle = planTitleBySid(store, parent);
    if (!isPlanGenerationCurrent(generation)) co_return;
    // A parent without any known title is shown under the title of the shot.
    if (parentTitle.empty()) parentTitle = title;
    if (port.setActivePlan) {
      co_await port.setActivePlan(parent, parentTitle, generation);
    } else {
      logNotAvailable("making a plan active");
    }
    if (!isPlanGenerationCurrent(generation)) co_return;
    co_await storeOpenedShotSid(item.sid, generation);
  } else {
    if (port.setActivePlan) {
      co_await port.setActivePlan(item.sid, title, generation);
    } else {
      logNotAvailable("making a plan active");
    }
    if (!isPlanGenerationCurrent(generation)) co_return;
    co_await storeOpenedShotSid({}, generation);
    if (!isPlanGenerationCurrent(generation)) co_return;
    // The snapshot holds the document as it was stored, and is taken before applyPlanJson starts
    // to change the live state.
    rememberOpenPlanSnapshot(item.sid, title, document);
  }
  co_await applyPlanJson(document, generation, setter);
  finishOpening(generation, port);
}

// The number is taken before the first wait, so an opening already under way is superseded at
// once.
QCoro::Task<> openSavedPlan(UserDataStore& store, UserDataItem item, PlanningTimeSetter setter) {
  const std::int64_t generation = nextPlanGeneration();
  co_await openStoredPlan(store, generation, std::move(item), std::move(setter));
}

// The document and setter are taken by value because the coroutine keeps using them after it has
// been suspended, when the caller's objects may be gone.
QCoro::Task<> applyPlanJson(nlohmann::json document, std::int64_t generation, PlanningTimeSetter setter,
                            bool applyOrientation) {
  const PlanDocument plan = readPlanDocument(document);
  logProblems(plan);
  const PlanOpeningPort port = planOpeningPort.get();
  const PlanPinsPort pins = planPinsPort.get();
  const PlanTidesPort tides = planTidesPort.get();
  const HomeMapCameraValuesPort camera = homeMapCameraValuesPort.get();
  const auto current = [generation] { return isPlanGenerationCurrent(generation); };

  // 1. The camera state and the marker-layer switches.
  if (camera.ensureRestored) co_await camera.ensureRestored();
  if (!current()) co_return;

  // 2. Map camera.
  if (plan.hasMapCamera()) {
    if (port.restorePlanCamera) {
      co_await restoreCameraWithin(port, plan);
      if (!current()) co_return;
    } else {
      logNotAvailable("the map camera");
    }
  }

  // 3. Tide station.
  legacyPlanTideSite() = plan.legacyTideSite;
  // A named station is selected directly. A plan with neither station nor old site also takes this
  // branch and hands over an empty station, while an old site alone selects the station nearest
  // its point.
  if (plan.tideStation || !plan.legacyTideSite) {
    if (tides.selectTideStation) {
      co_await tides.selectTideStation(plan.tideStation);
      if (!current()) co_return;
    } else if (plan.tideStation) {
      logNotAvailable("the tide station");
    }
  } else if (tides.selectNearestTideStation) {
    co_await tides.selectNearestTideStation(plan.legacyTideSite->point);
    if (!current()) co_return;
  } else {
    logNotAvailable("the tide station");
  }

  // 4. Pins.
  if (pins.placeHomeMapPin) {
    co_await pins.placeHomeMapPin(common::HomeMapPinKind::camera, plan.cameraPoint);
    if (!current()) co_return;
    co_await pins.placeHomeMapPin(common::HomeMapPinKind::scene, plan.scenePoint);
    if (!current()) co_return;
  } else {
    logNotAvailable("the camera and scene pins");
  }
  if (camera.refreshPinMarker) {
    camera.refreshPinMarker(common::HomeMapPinKind::camera);
    camera.refreshPinMarker(common::HomeMapPinKind::scene);
  }
  // The values are read again because the pins have just moved. This aim is provisional: a bearing
  // or elevation stored in the plan replaces it in step 9.
  const HomeMapCameraValues placed = homeMapCameraValues();
  if (placed.cameraPin && placed.scenePin && pins.aimCameraAtScene) pins.aimCameraAtScene();

  // 5.-8. Heights, orientation and ground elevations.
  if (plan.cameraHeightAdjustment) {
    // An adjustment of 1.7 m over a 4 m surface sets 5.7 m, the inverse of the subtraction in
    // readPlanLiveState.
    if (pins.setCameraHeight) {
      // The live camera height is the eye above the ground, the surface included.
      pins.setCameraHeight(*plan.cameraHeightAdjustment + plan.cameraSurfaceHeight, plan.cameraSurfaceHeight);
    } else {
      logNotAvailable("the camera height");
    }
  }
  if (plan.sceneHeight) {
    if (pins.saveSceneHeight) {
      pins.saveSceneHeight(*plan.sceneHeight);
    } else {
      logNotAvailable("the scene height");
    }
  }
  if (applyOrientation && plan.cameraOrientation) {
    if (pins.setCameraPortrait) {
      pins.setCameraPortrait(*plan.cameraOrientation);
    } else {
      logNotAvailable("the camera orientation");
    }
  }
  // A portrait plan opened while the camera is in landscape leaves the camera alone and remembers
  // {true, false}. In every other case the old memory is dropped, so it cannot leak into the JSON
  // of a different plan.
  if (!applyOrientation && plan.cameraOrientation) {
    rememberedPlanOrientation() = RememberedPlanOrientation{*plan.cameraOrientation, homeMapCameraValues().cameraPortrait};
  } else {
    rememberedPlanOrientation().reset();
  }
  // Both hooks must be set before either is called, so the two elevations are changed together or
  // not at all.
  if (pins.setCameraGroundElevation && pins.setSceneGroundElevation) {
    pins.setCameraGroundElevation(plan.cameraGroundElevation);
    pins.setSceneGroundElevation(plan.sceneGroundElevation);
  } else {
    logNotAvailable("the ground elevations");
  }

  // 9. Aim.
  if (plan.centerBearing || plan.centerElevation) {
    if (pins.aimCameraAt) {
      const HomeMapCameraValues now = homeMapCameraValues();
      const double altitude = plan.centerElevation.value_or(now.cameraPitchDeg);
      const double azimuth = plan.centerBearing.value_or(now.cameraDirectionDeg);
      co_await pins.aimCameraAt(altitude, azimuth, current);
      if (!current()) co_return;
    } else {
      logNotAvailable("the camera aim");
    }
  }

  // 10. Planning time, unless the plan follows the clock.
  std::optional<std::int64_t> planningTime;
  if (!plan.autoUpdateTime && plan.currentTime) {
    planningTime = plan.currentTime;
    const base::DateTime local = base::DateTime::fromMillisecondsSinceEpoch(*plan.currentTime, false);
    co_await setter(local);
    if (!current()) co_return;
  }

  // 11. Alignment finder, only once the home page has given its hooks.
  if (const auto& applyAlignment = planAlignmentPort.get().applyPlanAlignment) {
    const HomeMapCameraValues now = homeMapCameraValues();
    const double bearing = plan.centerBearing.value_or(now.cameraDirectionDeg);
    const auto scene = now.scenePin;
    const auto cameraPoint = now.cameraPin;
    co_await applyAlignment(plan.ephemeris, bearing, planningTime, scene, cameraPoint);
    if (!current()) co_return;
  }

  // 12. Lens.
  if (port.planFocalLength && pins.setCameraFocalMm) {
    const std::optional<double> focal = co_await port.planFocalLength(plan.tools);
    if (!current()) co_return;
    if (focal) pins.setCameraFocalMm(*focal);
  } else if (plan.focalLength || plan.horizontalAngleOfView) {
    logNotAvailable("the lens");
  }

  // 13. Exposure.
  if (plan.aperture || plan.shutter || plan.iso) {
    // All four hooks are required, so an exposure is not half applied. The restore runs first so
    // that the plan's values are set on top of it.
    if (port.restoreExposureSettings && port.setExposureApertureSnapped && port.setShutterTime && port.setIsoSetting) {
      port.restoreExposureSettings();
      if (plan.aperture) port.setExposureApertureSnapped(*plan.aperture);
      // A shutter time of zero or less is skipped, while aperture and ISO still apply.
      if (plan.shutter && *plan.shutter > 0) port.setShutterTime(*plan.shutter);
      if (plan.iso) port.setIsoSetting(*plan.iso);
    } else {
      logNotAvailable("the exposure");
    }
  }
}

double horizontalAngleOfView(double focalMm, double sensorWidthMm, double sensorHeightMm, bool portrait) {
  const double dimension = portrait ? sensorHeightMm : sensorWidthMm;
  return 2 * std::atan(dimension / (2 * focalMm)) * 180 / M_PI;
}

}  // namespace orvane::user_data
