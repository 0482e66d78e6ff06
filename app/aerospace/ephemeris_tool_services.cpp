/*
 * Opens and closes the ephemeris page's station panels and gives them their satellites and
 * aircraft. The state lives outside the panels, in shared map and app values plus one remembered
 * pointer to the current passes panel, so closing resets those values and leaves deletion of the
 * widget to others. For passes, selectedSatelliteNumbers loads the selection first, and
 * passSatelliteEntries then reads that loaded selection.
 */
#include "aerospace/ephemeris_tool_services.h"

#include <algorithm>
#include <string>
#include <utility>

#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/satellites/core/space_station.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/station_transits/station_pass_map_focus.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/ui/station_passes_page.h"
#include "aerospace/station_transits/ui/station_transits_page_view.h"
#include "map/state/station_pass_view.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

namespace {

// The open passes panel, compared and never dereferenced: a panel destroyed
// after the tool closed, or after a newer panel opened, is no longer it.
const QObject*& openPassesPanel() {
  static const QObject* panel = nullptr;
  return panel;
}

}  // namespace

QWidget* openStationPassesPanel(QWidget* parent) {
  return followStationPassesPanel(new StationPassesPage(nullptr, parent));
}

// Opening a second panel simply overwrites the remembered pointer, so the first panel's later
// destruction no longer matches and the newer view stays open.
QWidget* followStationPassesPanel(QWidget* panel) {
  map::stationPassViewOpen().setValue(true);
  openPassesPanel() = panel;
  // The lambda uses the captured pointer only as a value to compare, because the widget is already
  // being torn down when destroyed fires.
  QObject::connect(panel, &QObject::destroyed, [panel] {
    if (openPassesPanel() == panel) closeStationPassesPanel();
  });
  return panel;
}

void closeStationPassesPanel() {
  // Forgetting the panel first means its own destruction, which may come later, does not run this
  // close again.
  openPassesPanel() = nullptr;
  clearStationPassOnMap();
  map::stationPassViewOpen().setValue(false);
}

QWidget* openStationTransitsPanel(QWidget* parent) { return new StationTransitsPageView(nullptr, parent); }

void closeStationTransitsPanel() {
  // Set before the selected flag drops, so that whatever reacts to the flag already finds the
  // request to keep the search centre.
  transitSearchCentreState().keepStationTransitOnClose = true;
  stationTransitSelected().setValue(false);
  stationTransitPaths().setValue(nullptr);
  clearStationTransitSelection() = {};
}

QCoro::Task<std::vector<int>> selectedSatelliteNumbers() {
  SelectedSatellites& selection = SelectedSatellites::instance();
  co_await selection.loadSelectedSatellites();
  std::vector<int> numbers;
  for (const auto& entry : selection.satellites()) numbers.push_back(static_cast<int>(entry.catalogNumber));
  co_return numbers;
}

// The numbers are taken by value because the coroutine may suspend and must own them until it
// resumes. An empty list means the stations; a list that matches nothing does not fall back to
// them.
QCoro::Task<std::vector<SatelliteEntry>> passSatelliteEntries(std::vector<int> numbers) {
  const SatelliteCatalogue catalogue = initSatelliteCatalogue();
  if (numbers.empty()) {
    std::vector<SatelliteEntry> stations;
    for (const auto& [station, set] : co_await catalogue.fetchStationEphemerides()) {
      // The set is as old as the older of its two sources.
      const base::DateTime& fetchedAt =
          set.tleFetchedAt.microsecondsSinceEpoch() <= set.ommFetchedAt.microsecondsSinceEpoch() ? set.tleFetchedAt
                                                                                                 : set.ommFetchedAt;
      stations.push_back({.name = std::string(stationDisplayName(station)),
                          .catalogueId = stationCatalogNumber(station),
                          .tle = set.tle,
                          .fetchedAt = fetchedAt});
    }
    co_return stations;
  }
  // The selection's entries of those numbers, with the groups to fetch them
  // from.
  std::vector<SatelliteCatalogEntry> entries;
  // Walking the selection rather than the numbers keeps the selection's order, ignores numbers
  // that are not selected and adds no entry twice for a repeated number. The selection is not
  // loaded here.
  for (const auto& entry : SelectedSatellites::instance().satellites()) {
    if (std::find(numbers.begin(), numbers.end(), entry.catalogNumber) != numbers.end()) entries.push_back(entry);
  }
  co_return co_await groupSatellitesByCatalogGroup(catalogue, entries);
}

void holdTransitPreviewAircraft() { LiveAircraftFeed::instance().acquire(AircraftLiveConsumer::transitPreview); }

void releaseTransitPreviewAircraft() {
  LiveAircraftFeed& feed = LiveAircraftFeed::instance();
  // The hold is read before the release, which would otherwise change the answer being logged.
  platform::logLine(feed.holds(AircraftLiveConsumer::transitPreview) ? "removed: transitPreview"
                                                                     : "remove ignored (not held): transitPreview");
  feed.release(AircraftLiveConsumer::transitPreview);
}

// Listening does not hold the feed; that takes a separate holdTransitPreviewAircraft.
platform::ListenerHandle listenTransitPreviewAircraft(std::function<void()> listener) {
  return LiveAircraftFeed::instance().addListener(std::move(listener));
}

}  // namespace orvane::aerospace
