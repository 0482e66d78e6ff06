/*
 * Tracks what each map surface supports, keyed by its owner's address, and publishes the entry
 * inserted last. Registering and unregistering change the list at once, while the notifiers follow
 * in a microtask, so a reader in between still sees the earlier value. An owner has to unregister
 * before its address is reused, or the newcomer would take over its entry.
 */
#include "map/state/map_surface_capabilities.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "map/state/map_preferences.h"
#include "platform/core/microtask_queue.h"

namespace orvane::map {
namespace {

struct Registry {
  std::vector<std::pair<const void*, MapSurfaceCapabilities>> entries;
  bool publishScheduled = false;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

void schedulePublish() {
  auto& reg = registry();
  if (reg.publishScheduled) return;
  reg.publishScheduled = true;
  platform::scheduleMicrotask([] {
    auto& r = registry();
    // Cleared before publishing, so a change made by a listener schedules another round rather
    // than being lost.
    r.publishScheduled = false;
    // A copy, so it stays valid if listeners alter the list. With A then B registered, B is
    // active; A registering again leaves B active, and removing B brings A back.
    const auto active = r.entries.empty() ? MapSurfaceCapabilities{} : r.entries.back().second;
    activeMapSurfaceCapabilities().setValue(active);
    // The map settings read the rotation and tilt part under its older name.
    mapEngineCapabilities().setValue({active.rotateGesture, active.tiltGesture});
  });
}

}  // namespace

MapSurfaceCapabilities rasterMapSurfaceCapabilities(HomeMapStyle style) {
  MapSurfaceCapabilities caps;
  caps.mapAvailable = true;
  caps.appDrawnLocationDot = true;
  caps.satelliteRoadLabels = style == HomeMapStyle::googleSatellite || style == HomeMapStyle::googleOfficialSatellite ||
                             style == HomeMapStyle::amapHybrid || style == HomeMapStyle::amapSatellite;
  caps.rotateGesture = true;
  return caps;
}

void registerMapSurfaceCapabilities(const void* owner, MapSurfaceCapabilities capabilities) {
  auto& entries = registry().entries;
  const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == owner; });
  if (it != entries.end()) it->second = capabilities;
  else entries.emplace_back(owner, capabilities);
  schedulePublish();
}

void unregisterMapSurfaceCapabilities(const void* owner) {
  auto& entries = registry().entries;
  std::erase_if(entries, [&](const auto& e) { return e.first == owner; });
  schedulePublish();
}

platform::ValueNotifier<MapSurfaceCapabilities>& activeMapSurfaceCapabilities() {
  static platform::ValueNotifier<MapSurfaceCapabilities> notifier;
  return notifier;
}

}  // namespace orvane::map
