#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::aerospace {

// Registers this area's pages on `registry` under "aerospace.<page>":
// "aerospace.station_transit_map" takes the map's data as its arguments
// (see stationTransitMapFromJson); "aerospace.station_map" a satellite
// followed live (see stationMapRequestFromJson); "aerospace.satellite_picker"
// the satellite picker with its starting selection (pickerSelectionToJson);
// "aerospace.satellite_position" the satellite position card as a page;
// "aerospace.rocket_launch_detail" a launch of the upcoming list ({"launchId": id});
// "aerospace.corridor_transit_windows" the corridor transit windows page (staff).
void registerAerospaceRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::aerospace
