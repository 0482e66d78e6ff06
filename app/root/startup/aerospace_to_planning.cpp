#include "root/startup/aerospace_to_planning.h"

#include <utility>

#include "aerospace/ephemeris_tool_services.h"
#include "aerospace/rockets/core/launch_name_localisation.h"
#include "aerospace/rockets/launch_list_state.h"
#include "aerospace/rockets/rocket_launch_state.h"
#include "aerospace/rockets/ui/launch_labels.h"
#include "aerospace/rockets/ui/launch_list_view.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "map/state/rocket_launch_view.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/sky_objects/ports.h"
#include "planning/ephemeris/transit_preview/ports.h"
#include "root/startup/satellite_pass_engine.h"

namespace orvane::root {
namespace {

using planning::EmbedArguments;
using planning::EmbedKind;

void connectStationTools() {
  planning::ephemerisToolView(EmbedKind::stationPasses) = [](const EmbedArguments&, QWidget* parent) {
    return aerospace::openStationPassesPanel(parent);
  };
  planning::ephemerisToolCleanUp(EmbedKind::stationPasses) = &aerospace::closeStationPassesPanel;
  planning::ephemerisToolView(EmbedKind::stationTransits) = [](const EmbedArguments&, QWidget* parent) {
    return aerospace::openStationTransitsPanel(parent);
  };
  planning::ephemerisToolCleanUp(EmbedKind::stationTransits) = &aerospace::closeStationTransitsPanel;
}

// The launch list's panel; closing the panel takes the launch off the map.
void connectRocketLaunchesPanel() {
  planning::ephemerisToolView(EmbedKind::rocketLaunches) = [](const EmbedArguments&, QWidget* parent) -> QWidget* {
    // While the panel is open the sky dome stands on the map centre.
    map::rocketLaunchViewOpen().setValue(true);
    return new aerospace::LaunchListView(parent);
  };
  planning::ephemerisToolCleanUp(EmbedKind::rocketLaunches) = [] {
    aerospace::selectedRocketLaunch().setValue(std::nullopt);
    map::rocketLaunchViewOpen().setValue(false);
  };
}

planning::ephemeris::StationPassRow passRow(const std::string& name, const aerospace::TleRecord& tle,
                                            std::int64_t number, const base::DateTime& fetchedAt) {
  return {.name = name,
          .elements = tle.name + "\n" + tle.line1 + "\n" + tle.line2,
          .sizeKm = planning::ephemeris::passSatelliteSizeKm(static_cast<int>(number)),
          .catalogueNumber = static_cast<int>(number),
          .fetchedAtMs = fetchedAt.millisecondsSinceEpoch()};
}

QCoro::Task<std::vector<planning::ephemeris::StationPassRow>> passSatellites(std::vector<int> numbers) {
  std::vector<planning::ephemeris::StationPassRow> rows;
  for (const aerospace::SatelliteEntry& entry : co_await aerospace::passSatelliteEntries(std::move(numbers))) {
    rows.push_back(passRow(entry.name, entry.tle, entry.catalogueId, entry.fetchedAt));
  }
  co_return rows;
}

// The sky-objects tab's next launch and pass search. The launch tile takes
// the list's launches with their pad location as the location the filter
// compares; the pass search the selected satellites, their current element
// sets (the two crewed stations when none is selected) and the propagator it
// runs on.
void connectSkyObjectsTab() {
  namespace ephemeris = planning::ephemeris;
  ephemeris::SkyObjectsAerospacePort port;
  port.fetchUpcomingLaunches = [](platform::HttpCancelToken cancel) -> QCoro::Task<ephemeris::UpcomingLaunches> {
    const aerospace::UpcomingLaunchList list = co_await aerospace::fetchUpcomingLaunches(false, std::move(cancel));
    ephemeris::UpcomingLaunches out;
    if (list.fetchedAt) out.fetchedAtMs = list.fetchedAt->millisecondsSinceEpoch();
    for (const aerospace::RocketLaunch& launch : list.launches) {
      // A launch without a time is never the next one.
      if (!launch.net) continue;
      out.launches.push_back({.name = launch.name,
                              .pad = launch.padLocationName.value_or(""),
                              .location = launch.padLocationName.value_or(""),
                              .timeMs = launch.net->millisecondsSinceEpoch()});
    }
    co_return out;
  };
  // The tile's "pad" is the pad location: the Chinese title rule tests the
  // site.
  port.describeLaunch = [](const std::string& name, const std::string& padLocation) {
    return aerospace::localizeLaunchTitle(aerospace::interfaceLocaleName(), name, padLocation);
  };
  port.listenRocketLocationFilter = [](std::function<void()> listener) {
    return aerospace::rocketLocationFilterRevision().addListener(std::move(listener));
  };
  port.loadSelectedSatellites = &aerospace::selectedSatelliteNumbers;
  port.passSatellites = passSatellites;
  port.makePassEngine = makeSatellitePassEngine;
  ephemeris::skyObjectsAerospacePort.fill(std::move(port));
}

// Other areas add their members to the same port: the ones found there stay.
void connectTransitPreview() {
  planning::ephemeris::TransitPreviewServicesPort services = planning::ephemeris::transitPreviewServicesPort.get();
  services.holdAircraftFeed = &aerospace::holdTransitPreviewAircraft;
  services.releaseAircraftFeed = &aerospace::releaseTransitPreviewAircraft;
  services.listenAircraftFeed = &aerospace::listenTransitPreviewAircraft;
  planning::ephemeris::transitPreviewServicesPort.fill(std::move(services));
}

}  // namespace

void connectAerospaceToPlanning() {
  connectStationTools();
  connectRocketLaunchesPanel();
  connectSkyObjectsTab();
  connectTransitPreview();
}

}  // namespace orvane::root
