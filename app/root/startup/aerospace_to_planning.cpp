#include "root/startup/aerospace_to_planning.h"

#include <algorithm>
#include <utility>

#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/rockets/core/launch_name_localisation.h"
#include "aerospace/rockets/launch_list_state.h"
#include "aerospace/rockets/rocket_launch_state.h"
#include "aerospace/rockets/ui/launch_labels.h"
#include "aerospace/rockets/ui/launch_list_view.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/station_transits/station_pass_map_focus.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/ui/station_passes_page.h"
#include "aerospace/station_transits/ui/station_transits_page_view.h"
#include "map/state/rocket_launch_view.h"
#include "map/state/station_pass_view.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/sky_objects/ports.h"
#include "planning/ephemeris/transit_preview/ports.h"
#include "platform/core/log.h"
#include "root/startup/satellite_pass_engine.h"

namespace orvane::root {
namespace {

using planning::EmbedArguments;
using planning::EmbedKind;

void connectStationTools() {
  planning::ephemerisToolView(EmbedKind::stationPasses) = [](const EmbedArguments&, QWidget* parent) -> QWidget* {
    // While the view is open the sky dome stands on the map centre.
    map::stationPassViewOpen().setValue(true);
    return new aerospace::StationPassesPage(nullptr, parent);
  };
  planning::ephemerisToolCleanUp(EmbedKind::stationPasses) = [] {
    aerospace::clearStationPassOnMap();
    map::stationPassViewOpen().setValue(false);
  };
  planning::ephemerisToolView(EmbedKind::stationTransits) = [](const EmbedArguments&, QWidget* parent) -> QWidget* {
    return new aerospace::StationTransitsPageView(nullptr, parent);
  };
  // Switching the side panel away from the transits lets go of the shown
  // selection; the page keeps its pinned search centre for its next opening.
  planning::ephemerisToolCleanUp(EmbedKind::stationTransits) = [] {
    aerospace::transitSearchCentreState().keepStationTransitOnClose = true;
    aerospace::stationTransitSelected().setValue(false);
    aerospace::stationTransitPaths().setValue(nullptr);
    aerospace::clearStationTransitSelection() = {};
  };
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

using aerospace::SelectedSatellites;

QCoro::Task<std::vector<int>> selectedSatelliteNumbers() {
  SelectedSatellites& selection = SelectedSatellites::instance();
  co_await selection.loadSelectedSatellites();
  std::vector<int> numbers;
  for (const auto& entry : selection.satellites()) numbers.push_back(static_cast<int>(entry.catalogNumber));
  co_return numbers;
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
  const aerospace::SatelliteCatalogue catalogue = aerospace::initSatelliteCatalogue();
  std::vector<planning::ephemeris::StationPassRow> rows;
  if (numbers.empty()) {
    for (const auto& [station, set] : co_await catalogue.fetchStationEphemerides()) {
      // The set is as old as the older of its two sources.
      const base::DateTime& fetchedAt =
          set.tleFetchedAt.microsecondsSinceEpoch() <= set.ommFetchedAt.microsecondsSinceEpoch() ? set.tleFetchedAt
                                                                                                 : set.ommFetchedAt;
      rows.push_back(passRow(std::string(aerospace::stationDisplayName(station)), set.tle,
                             aerospace::stationCatalogNumber(station), fetchedAt));
    }
    co_return rows;
  }
  // The selection's entries of those numbers, with the groups to fetch them
  // from.
  std::vector<aerospace::SatelliteCatalogEntry> entries;
  for (const auto& entry : SelectedSatellites::instance().satellites()) {
    if (std::find(numbers.begin(), numbers.end(), entry.catalogNumber) != numbers.end()) entries.push_back(entry);
  }
  for (const aerospace::SatelliteEntry& entry : co_await aerospace::groupSatellitesByCatalogGroup(catalogue, entries)) {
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
  port.fetchUpcomingLaunches = []() -> QCoro::Task<ephemeris::UpcomingLaunches> {
    const aerospace::UpcomingLaunchList list = co_await aerospace::fetchUpcomingLaunches(false);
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
  port.loadSelectedSatellites = selectedSatelliteNumbers;
  port.passSatellites = passSatellites;
  port.makePassEngine = makeSatellitePassEngine;
  ephemeris::skyObjectsAerospacePort.fill(std::move(port));
}

void connectTransitPreview() {
  using aerospace::AircraftLiveConsumer;
  using aerospace::LiveAircraftFeed;
  planning::ephemeris::TransitPreviewServicesPort services;
  services.holdAircraftFeed = [] { LiveAircraftFeed::instance().acquire(AircraftLiveConsumer::transitPreview); };
  services.releaseAircraftFeed = [] {
    LiveAircraftFeed& feed = LiveAircraftFeed::instance();
    platform::logLine(feed.holds(AircraftLiveConsumer::transitPreview) ? "removed: transitPreview"
                                                                       : "remove ignored (not held): transitPreview");
    feed.release(AircraftLiveConsumer::transitPreview);
  };
  services.listenAircraftFeed = [](std::function<void()> listener) {
    return LiveAircraftFeed::instance().addListener(std::move(listener));
  };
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
