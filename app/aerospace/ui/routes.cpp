#include "aerospace/ui/routes.h"

#include <stdexcept>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "aerospace/corridors/ui/corridor_transit_windows_page.h"
#include "aerospace/rockets/listed_launches.h"
#include "aerospace/rockets/ui/rocket_launch_detail_route.h"
#include "aerospace/rockets/ui/rocket_routes.h"
#include "aerospace/rockets/ui/rocket_visibility_map.h"
#include "aerospace/satellites/ui/satellite_picker_page.h"
#include "aerospace/satellites/ui/satellite_position_card.h"
#include "aerospace/satellites/ui/station_map_page.h"
#include "aerospace/satellites/ui/station_oem_height_page.h"
#include "aerospace/station_transits/ui/station_transit_map_view.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "platform/core/log.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::aerospace {

namespace {

constexpr const char* kStationTransitMapRoute = "aerospace.station_transit_map";
constexpr const char* kStationOemHeightRoute = "aerospace.station_oem_height";

// The stations of {"stations": ["iss", "css"]} in that order; both when the
// list is missing, empty or names none of them.
std::vector<SpaceStation> offeredStations(const nlohmann::json& arguments) {
  std::vector<SpaceStation> stations;
  if (arguments.is_object() && arguments.contains("stations") && arguments["stations"].is_array()) {
    for (const auto& name : arguments["stations"]) {
      for (const SpaceStation s : kSpaceStations) {
        if (name.is_string() && name.get<std::string>() == stationMemberName(s)) stations.push_back(s);
      }
    }
  }
  if (stations.empty()) stations.assign(kSpaceStations.begin(), kSpaceStations.end());
  return stations;
}

// The map's page; data that cannot be read gives the page with its
// "cannot be shown" text (and a log line saying what was wrong).
QWidget* stationTransitMapPage(const nlohmann::json& arguments) {
  try {
    auto [data, region] = stationTransitMapFromJson(arguments);
    const QString title = QString::fromStdString(data.stationName);
    return new common::ToolPageScaffold(
        {.title = title, .body = new StationTransitMapView(std::move(data), std::move(region))});
  } catch (const std::invalid_argument& error) {
    platform::logLine(std::string("station transit map: not shown: ") + error.what());
    return new common::ToolPageScaffold({.body = new StationTransitMapView(std::nullopt, std::nullopt)});
  }
}

// The station map of a satellite followed live; a request that cannot be read
// gives the page with its "cannot be shown" text (and a log line saying why).
QWidget* stationMapPage(const nlohmann::json& arguments) {
  try {
    return new StationMapPage(stationMapRequestFromJson(arguments));
  } catch (const std::invalid_argument& error) {
    platform::logLine(std::string("station map: not shown: ") + error.what());
    return new common::ToolPageScaffold({.body = new StationTransitMapView(std::nullopt, std::nullopt)});
  }
}

}  // namespace

void registerAerospaceRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kCorridorTransitWindowsRoute, [](const nlohmann::json&) -> std::unique_ptr<platform::ui::Route> {
    AircraftCorridorController& controller = AircraftCorridorController::instance();
    return std::make_unique<platform::ui::PageRoute>(
        new CorridorTransitWindowsPage(controller, defaultCorridorTransitWindowsSources(controller)),
        platform::ui::RouteSettings{.name = kCorridorTransitWindowsRoute});
  });
  registry.add(kStationOemHeightRoute, [](const nlohmann::json& arguments) -> std::unique_ptr<platform::ui::Route> {
    return std::make_unique<platform::ui::PageRoute>(
        new StationOemHeightPage(offeredStations(arguments), initSatelliteCatalogue()),
        platform::ui::RouteSettings{.name = kStationOemHeightRoute});
  });
  registry.add(kStationTransitMapRoute, [](const nlohmann::json& arguments) -> std::unique_ptr<platform::ui::Route> {
    return std::make_unique<platform::ui::PageRoute>(stationTransitMapPage(arguments),
                                                     platform::ui::RouteSettings{.name = kStationTransitMapRoute});
  });
  // The starting selection as arguments; anything unreadable starts from the default.
  registry.add(kSatellitePickerRoute, [](const nlohmann::json& arguments) -> std::unique_ptr<platform::ui::Route> {
    auto start = pickerSelectionFromJson(arguments).value_or(std::vector<SatelliteCatalogEntry>{});
    return std::make_unique<platform::ui::PageRoute>(
        new SatellitePickerPage(std::move(start), initSatelliteCatalogue()),
        platform::ui::RouteSettings{.name = kSatellitePickerRoute});
  });
  registry.add(kSatellitePositionRoute, [](const nlohmann::json&) -> std::unique_ptr<platform::ui::Route> {
    return std::make_unique<platform::ui::PageRoute>(
        new common::ToolPageScaffold({.body = new SatellitePositionCard(initSatelliteCatalogue())}),
        platform::ui::RouteSettings{.name = kSatellitePositionRoute});
  });
  registry.add(kRocketLaunchDetailRoute, &rocketLaunchDetailRoute);
  // {"launchId": "<id>"}: a launch the upcoming list no longer holds gives
  // the page's "not listed" text.
  registry.add(kRocketVisibilityMapRoute, [](const nlohmann::json& arguments) -> std::unique_ptr<platform::ui::Route> {
    return std::make_unique<platform::ui::PageRoute>(
        new RocketVisibilityMapRoutePage(launchIdFromRouteArguments(arguments).value_or("")),
                                                     platform::ui::RouteSettings{.name = kRocketVisibilityMapRoute});
  });
  registry.add(kStationMapRoute, [](const nlohmann::json& arguments) -> std::unique_ptr<platform::ui::Route> {
    return std::make_unique<platform::ui::PageRoute>(stationMapPage(arguments),
                                                     platform::ui::RouteSettings{.name = kStationMapRoute});
  });
}

}  // namespace orvane::aerospace
