/*
 * Decides who gets a tap on the map. A tap first goes through the place pick, which is synchronous
 * and may change the planning place and time; only an unclaimed tap goes on to the awaited
 * handlers and at last to the default action. Both paths read their handlers from the map tap
 * services port, and the first claim ends the routing.
 */
#include "common/markers/map_tap_routing.h"

#include <stdexcept>
#include <utility>

#include "common/context/planning_context.h"
#include "common/markers/ports.h"

namespace orvane::common::inline markers {

namespace {

// Throws when the service is empty. The check happens only when a tap reaches that service, so a
// missing later one goes unnoticed while earlier ones claim the tap.
template <typename Service>
const Service& requireService(const Service& service, const char* what) {
  if (!service) throw std::logic_error(std::string("The map tap service is not installed: ") + what);
  return service;
}

}  // namespace

bool handleMapPlacePick(const GeoPoint& point, const std::optional<std::string>& name) {
  const MapTapServices& services = mapTapServicesPort.get();
  if (requireService(services.corridorPlacePickingActive, "corridorPlacePickingActive")()) {
    requireService(services.corridorTakePlace, "corridorTakePlace")(point, name);
    return true;
  }
  const bool rocketView = requireService(services.rocketLaunchViewActive, "rocketLaunchViewActive")();
  if (!rocketView && !requireService(services.stationTransitViewActive, "stationTransitViewActive")()) return false;
  if (requireService(services.hasSelectedPin, "hasSelectedPin")()) {
    // The tap is claimed even when there is no active pin; the planning place then stays as it
    // was.
    requireService(services.clearSelectedPin, "clearSelectedPin")();
    if (const std::optional<GeoPoint> pin = requireService(services.activePinLocation, "activePinLocation")()) {
      setPlanningLocation(*pin);
    }
    return true;
  }
  setPlanningLocation(point);
  if (rocketView) {
    // Without a pass time for the point, only the place changes and the planning time is kept.
    if (const std::optional<base::DateTime> pass =
            requireService(services.rocketPassTimeAt, "rocketPassTimeAt")(point)) {
      setPlanningTime(*pass);
    }
  }
  return true;
}

QCoro::Task<> routeMapTap(std::function<void(const GeoPoint& point)> defaultTapAction, GeoPoint point) {
  if (handleMapPlacePick(point)) co_return;
  // Copies: the port may be filled again while a handler is awaited.
  const MapTapServices services = mapTapServicesPort.get();
  QCoro::Task<bool> track = requireService(services.trackTap, "trackTap")(point);
  const bool trackClaimed = co_await std::move(track);
  if (trackClaimed) co_return;
  if (requireService(services.buildingAreaTap, "buildingAreaTap")(point)) co_return;
  QCoro::Task<bool> home = requireService(services.homeMapTap, "homeMapTap")(point);
  const bool homeClaimed = co_await std::move(home);
  if (homeClaimed) co_return;
  requireService(defaultTapAction, "defaultTapAction")(point);
}

}  // namespace orvane::common::markers
