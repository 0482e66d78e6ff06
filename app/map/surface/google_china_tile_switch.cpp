/*
 * Replaces a failing Google base map with an AMap style when the map last stood in China. A plain
 * check decides whether to start; the switch itself is a coroutine that remembers the map choices,
 * waits for the provider settings, enables the needed layers and compares the choices again before
 * it applies the style. One busy flag for the whole process, held until the coroutine ends, keeps
 * the check from starting a second switch.
 */
#include "map/surface/google_china_tile_switch.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/map_datum.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/surface/google_substitute.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_region_context.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::map {
namespace {

bool& running() {
  static bool busy = false;
  return busy;
}

struct BusyFlag {
  BusyFlag() { running() = true; }
  ~BusyFlag() { running() = false; }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;
};

HomeMapStyle targetStyleFor(HomeMapType type) {
  return type == HomeMapType::satellite || type == HomeMapType::hybrid ? HomeMapStyle::amapHybrid
                                                                       : HomeMapStyle::amapStandard;
}

// Where the map last stood, or without a centre yet the device zone.
bool lastCentreInChina() {
  const std::optional<common::GeoPoint> centre = lastMapCenter();
  return centre ? common::isInChina(*centre) : deviceInMainlandChina();
}

bool googleBaseStyleSet() {
  const std::optional<HomeMapStyle> base = googleEngineTileSource().value();
  return base && isGoogleStyle(*base);
}

// A detached task has no caller to receive an exception, so it is logged here.
QCoro::Task<> switchLogged() {
  try {
    co_await switchGoogleToChinaTiles();
  } catch (const std::exception& error) {
    platform::logLine(std::string("[gmap] switch to China tiles failed: ") + error.what());
  }
}

}  // namespace

bool chinaTileSwitchRunning() { return running(); }

QCoro::Task<> switchGoogleToChinaTiles() {
  // Taken before the wait, during which the user may change the map, and compared again at the
  // end.
  const std::optional<HomeMapStyle> baseStyle = googleEngineTileSource().value();
  const HomeMapType mapType = homeMapTypeChoice().value();
  // Lives in the coroutine frame, so it stays set across the wait below.
  const BusyFlag busy;
  ProviderCredentialsStore& providers = ProviderCredentialsStore::instance();
  // The provider settings may still be read from storage; changes wait for them.
  co_await providers.load();
  for (const char* layer : {"amap_tiles", "tencent_tiles", "baidu_tiles"}) providers.setProviderEnabled(layer, true);
  const HomeMapStyle target = targetStyleFor(mapType);
  // Without a stored list both AMap styles count as enabled, so the target is found below and no
  // list is written.
  std::vector<std::string> enabled = providers.providerLayers("amap_tiles").value_or(
      std::vector<std::string>{std::string(styleId(HomeMapStyle::amapStandard)),
                               std::string(styleId(HomeMapStyle::amapHybrid))});
  const std::string targetName(styleId(target));
  if (std::find(enabled.begin(), enabled.end(), targetName) == enabled.end()) {
    enabled.push_back(targetName);
    providers.setProviderLayers("amap_tiles", enabled);
  }
  // If the user picked another map meanwhile, the layers stay enabled but the base map is left
  // alone.
  const bool unchanged = homeMapProviderChoice().value() == HomeMapProvider::google &&
                         googleEngineTileSource().value() == baseStyle && homeMapTypeChoice().value() == mapType;
  if (unchanged && lastCentreInChina() && googleTileHostState().tilesFailing.value()) {
    applyBaseMapSource(target);
    resetGoogleTileFailures();
  }
}

void switchGoogleToChinaTilesWhenWanted() {
  if (!googleTileHostState().tilesFailing.value() || running()) return;
  if (homeMapProviderChoice().value() != HomeMapProvider::google || !googleBaseStyleSet()) return;
  if (!lastCentreInChina()) return;
  platform::runDetached(switchLogged());
}

}  // namespace orvane::map
