#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "base/date_time.h"

namespace orvane::common::inline markers {

// The order in which a tap on a map view is offered to the features that may
// claim it; the planning place is the usual taker.

// The features a tap is offered to; start-up installs them. A missing one
// makes the routing fail with std::logic_error when it gets that far.
struct MapTapServices {
  // The aircraft-corridor page waits for a place, and takes it (and its name).
  std::function<bool()> corridorPlacePickingActive{};
  std::function<void(const GeoPoint& point, const std::optional<std::string>& name)> corridorTakePlace{};
  // The station-transit view / the rocket-launch view is active on the home map.
  std::function<bool()> stationTransitViewActive{};
  std::function<bool()> rocketLaunchViewActive{};
  // The time at which the loaded launch's ascent passes within its visibility
  // width of the point; none without a launch time or when it never does.
  std::function<std::optional<base::DateTime>(const GeoPoint& point)> rocketPassTimeAt{};
  // A home-map pin is selected; clearing the selection; the active pin's place.
  std::function<bool()> hasSelectedPin{};
  std::function<void()> clearSelectedPin{};
  std::function<std::optional<GeoPoint>()> activePinLocation{};
  // The user tracks, the building areas and the home map's own handling:
  // each answers whether it claimed the tap.
  std::function<QCoro::Task<bool>(GeoPoint point)> trackTap{};
  std::function<bool(const GeoPoint& point)> buildingAreaTap{};
  std::function<QCoro::Task<bool>(GeoPoint point)> homeMapTap{};
};
// Installs the services and returns the previous ones.
MapTapServices setMapTapServices(MapTapServices services);

// A picked place: to the aircraft-corridor page while it waits for one; not
// handled unless the station-transit or rocket-launch view is active; with a
// pin selected, clears the selection and moves the planning place to the
// active pin; otherwise moves the planning place to the point and, for a
// rocket launch, the planning time to when its ascent passes there.
bool handleMapPlacePick(const GeoPoint& point, const std::optional<std::string>& name = std::nullopt);

// Offers the tap to the place pick, the user tracks, the building areas and
// the home map in turn, then to the map view's own default action.
QCoro::Task<> routeMapTap(std::function<void(const GeoPoint& point)> defaultTapAction, GeoPoint point);

}  // namespace orvane::common::markers
