#include "support/test_isolation.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/net/card_response_cache.h"
#include "common/net/network_time.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "home/search/blocked_host_registry.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/state/home_map_camera_loading.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "user_data/offline_markers/offline_marker_store.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_opening.h"
#include "viewfinder/models/prepared_instance_cache.h"
#include "viewfinder/scene_loading/retained_scene.h"
#include "viewfinder/scene_loading/scene_solids_loader.h"
#include "viewfinder/scene_loading/terrain_scene_source.h"

namespace orvane::testing {
namespace {

std::unique_ptr<QTemporaryDir>& homeSlot() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}

void setEnv(const char* name, const QString& value) { qputenv(name, value.toLocal8Bit()); }

}  // namespace

void isolateTestFiles() {
  auto dir = std::make_unique<QTemporaryDir>();
  if (!dir->isValid()) throw std::runtime_error("cannot create a temporary test home");
  const QString home = dir->path();
  setEnv("HOME", home);
  setEnv("XDG_CONFIG_HOME", home + "/.config");
  setEnv("XDG_DATA_HOME", home + "/.local/share");
  setEnv("XDG_CACHE_HOME", home + "/.cache");
  setEnv("XDG_STATE_HOME", home + "/.local/state");
  setEnv("XDG_DOCUMENTS_DIR", home + "/Documents");
  // The temporary home is private (0700), as Qt wants a runtime folder to be.
  setEnv("XDG_RUNTIME_DIR", home);
  // The old store writes its pending changes into the old home as it closes,
  // so it closes before that home is removed.
  platform::Preferences::reopenForTesting();
  // The offline marker store keeps its file open: it follows to the new home.
  user_data::OfflineMarkerStore::forgetInstanceForTesting();
  // The tile caches (imagery, offline packs) keep their files open: they too
  // open again in the new home.
  geodata::resetMbtilesStores();
  homeSlot() = std::move(dir);
  // The card cache lies in the shared temporary folder; a backend peer or
  // local server that gets an earlier run's port would read that run's answers.
  common::useCardCacheBaseForTesting(testHome() / "cardcache");
  // A page that checks the clock asks the public time servers; tests never
  // reach the internet, so they ask none unless a test names its own.
  common::useDefaultTimeServersForTesting(std::vector<std::string>{});
}

void forgetPlanningState() {
  common::forgetHomeScreenStateForTesting();
  // The device position a test located or set is not the next test's.
  common::LocationService& location = common::LocationService::instance();
  location.hasDevicePosition = false;
  location.deviceLatitude = location.deviceLongitude = location.deviceAltitude = 0;
  location.deviceAccuracy.reset();
  location.devicePlaceName.reset();
  location.locateCompleted = location.locationFailed = location.approximateFix = false;
  location.updateThrottle.reset();
  common::clearManualDeviceLocation();
  // Times read in the planning place's zone go back to the device's zone.
  platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
  map::cancelPinFollowForTesting();
  // The pins and camera settings are restored once per process; the next
  // test's start restores its own.
  map::resetHomeMapCameraStateForTesting();
  common::PlanningContext::instance().place().setValue(std::nullopt);
  // A planning time a test pinned, or left waiting for the next frame, is
  // not the next test's: the clock follows now again. The sky refresh that
  // starts ends here, not inside the next test over a sky that test set.
  common::PlanningContext& planning = common::PlanningContext::instance();
  planning.schedulePlanningTime(std::nullopt);
  if (planning.clock().isPinned()) {
    planning.clearPlanningTime();
    runLoopUntil([&planning] { return !planning.skyBodyPositions().isRefreshing(); }, std::chrono::seconds(30));
  }
  home::BlockedHostRegistry::instance().resetForTesting();
  // The plan a test opened is not open in the next test, whose preferences
  // name none.
  user_data::activePlanNotifier().setValue(std::nullopt);
  user_data::openedShotSid().setValue({});
  // A scene a closed viewfinder page kept is not the next test's.
  viewfinder::retainedSceneSlot().reset();
  viewfinder::forgetStoredTerrainMemory();
  // Nor are the model instances a test's scene prepared, its kept solids or
  // the model geometry store of its caches folder.
  viewfinder::preparedInstanceCache().clear();
  viewfinder::retainedSolidsScene().reset();
  geodata::closeModelGeometryStoreForTesting();
}

void releaseTestFiles() {
  platform::Preferences::reopenForTesting();
  homeSlot().reset();
}

std::filesystem::path testHome() {
  if (!homeSlot()) throw std::logic_error("no test home yet");
  return std::filesystem::path(homeSlot()->path().toStdString());
}

}  // namespace orvane::testing
