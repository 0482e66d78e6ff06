#include "root/startup/install_map_selection_pins.h"

#include <QPointer>
#include <QWidget>

#include "common/format/length_formatters.h"
#include "common/markers/ports.h"
#include "map/pins/ports.h"
#include "map/selection/device_location_shown.h"
#include "map/selection/ui/plans/ports.h"
#include "planning/map_overlays/camera_marker_stand.h"
#include "planning/map_overlays/plan_shot_map_layer.h"
#include "planning/map_overlays/rooftop_search.h"
#include "planning/map_overlays/scene_elevations.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/plan_saving/save_plan_panel_data.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/plan_saving_actions.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

// The plan-shot sheet's Overwrite: the current pins, time and framing become
// the stored shot's new state, as saving into an existing shot does.
QCoro::Task<> overwritePlanShot(const QWidget* context, std::string sid) {
  const QPointer<const QWidget> view(context);
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  const std::optional<user_data::UserDataItem> row = user_data::loadPlanRow(*store, sid);
  if (!row) {
    platform::logLine("[plans] overwrite: plan shot " + sid + " is no longer stored");
    co_return;
  }
  if (!view) co_return;
  co_await saveShotIntoPlan(view, *row, user_data::defaultPlanDescription());
}

}  // namespace

void installSelectionSheetPinServices() {
  common::PinMapServices services =
      common::pinMapServicesPort.filled() ? common::pinMapServicesPort.get() : common::PinMapServices{};
  services.formatPinDistance = [](double metres) {
    return QString::fromStdString(common::formatDistanceMeters(metres));
  };
  common::pinMapServicesPort.fill(std::move(services));

  map::PlanShotOverwritePort overwrite =
      map::planShotOverwritePort.filled() ? map::planShotOverwritePort.get() : map::PlanShotOverwritePort{};
  overwrite.overwritePlanWithCurrentState = &overwritePlanShot;
  overwrite.selectPlanShot = [](const std::string& sid) { platform::runDetached(planning::selectPlanShotBySid(sid)); };
  map::planShotOverwritePort.fill(std::move(overwrite));

  // Whether the camera pin stands on a camera marker: its footprint or standing radius.
  common::markersGeodataPort.fill({.standsOnCameraMarker = &planning::standsOnCameraMarker});

  // A new scene pin takes its height and ground from structure markers and saved elevations.
  map::PinPlacementPort placement = map::pinPlacementPort.filled() ? map::pinPlacementPort.get() : map::PinPlacementPort{};
  placement.applySceneElevationNearby = [](int generation, common::GeoPoint scene, const QWidget* context) {
    platform::runDetached(planning::applySceneElevations(generation, scene, QPointer<const QWidget>(context)));
  };
  placement.probeRooftop = [](common::GeoPoint camera, const QWidget* context) {
    platform::runDetached(planning::offerRooftop(camera, QPointer<const QWidget>(context)));
  };
  map::pinPlacementPort.fill(std::move(placement));

  // The sheets' "Current" distances and the my-location panel follow the device fix.
  map::startShowingDeviceLocation();
}

}  // namespace orvane::root
