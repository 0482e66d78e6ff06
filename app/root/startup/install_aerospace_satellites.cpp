/*
 * Supplies the pass search with satellites, their element sets and a propagator, and wires the
 * historical element sets to the station ephemeris catalogue. The search first awaits the selected
 * numbers, then asks for rows for the numbers it wants. An empty list of numbers means the
 * stations; otherwise the numbers are matched against the shared selection and fetched by
 * catalogue group. Both ways end in the same row type, built by one helper.
 */
#include "root/startup/install_aerospace_satellites.h"

#include <algorithm>

#include "aerospace/satellites/historical_element_set_slots.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/satellites/station_ephemeris_catalogue.h"
#include "planning/ephemeris/sky_objects/ports.h"
#include "root/startup/satellite_pass_engine.h"

namespace orvane::root {

namespace {

using aerospace::SelectedSatellites;

// The load is awaited before the list is read, since the selection may not be in memory yet. The
// numbers keep the selection's order.
QCoro::Task<std::vector<int>> selectedSatelliteNumbers() {
  SelectedSatellites& selection = SelectedSatellites::instance();
  co_await selection.loadSelectedSatellites();
  std::vector<int> numbers;
  for (const auto& entry : selection.satellites()) numbers.push_back(static_cast<int>(entry.catalogNumber));
  co_return numbers;
}

// The elements become one text of three lines, the set's own name followed by its two element
// lines, with no line break at the end. The shown name is passed apart from it, because it may
// differ from the name in the set.
planning::ephemeris::StationPassRow passRow(const std::string& name, const aerospace::TleRecord& tle,
                                            std::int64_t number, const base::DateTime& fetchedAt) {
  return {.name = name,
          .elements = tle.name + "\n" + tle.line1 + "\n" + tle.line2,
          .sizeKm = planning::ephemeris::passSatelliteSizeKm(static_cast<int>(number)),
          .catalogueNumber = static_cast<int>(number),
          .fetchedAtMs = fetchedAt.millisecondsSinceEpoch()};
}

// The numbers are taken by value because the coroutine can be suspended while it fetches, and a
// reference might outlive the caller's list.
QCoro::Task<std::vector<planning::ephemeris::StationPassRow>> passSatellites(std::vector<int> numbers) {
  const aerospace::SatelliteCatalogue catalogue = aerospace::initSatelliteCatalogue();
  std::vector<planning::ephemeris::StationPassRow> rows;
  if (numbers.empty()) {
    for (const auto& [station, set] : co_await catalogue.fetchStationEphemerides()) {
      // The set is as old as the older of its two sources.
      const base::DateTime& fetchedAt =
          set.tleFetchedAt.microsecondsSinceEpoch() <= set.ommFetchedAt.microsecondsSinceEpoch() ? set.tleFetchedAt
                                                                                                : set.ommFetchedAt;
      // For example, a TLE fetched at 10:00 beside an OMM fetched at 09:00 gives the row 09:00.
      rows.push_back(passRow(std::string(aerospace::stationDisplayName(station)), set.tle,
                             aerospace::stationCatalogNumber(station), fetchedAt));
    }
    co_return rows;
  }
  // The selection's entries of those numbers, with the groups to fetch them from.
  std::vector<aerospace::SatelliteCatalogEntry> entries;
  // Reads the selection as it stands, without loading it; selectedSatelliteNumbers does the
  // loading. A number that is not selected is dropped silently, and if none match, the stations do
  // not step in.
  for (const auto& entry : SelectedSatellites::instance().satellites()) {
    if (std::find(numbers.begin(), numbers.end(), entry.catalogNumber) != numbers.end()) entries.push_back(entry);
  }
  for (const aerospace::SatelliteEntry& entry : co_await aerospace::groupSatellitesByCatalogGroup(catalogue, entries)) {
    rows.push_back(passRow(entry.name, entry.tle, entry.catalogueId, entry.fetchedAt));
  }
  co_return rows;
}

}  // namespace

void installSatelliteCatalogueHooks() {
  aerospace::setCatalogueUserAgent("OrvaneViviz (satellite pass planning)");
  aerospace::historicalElementSetSlots.fill(aerospace::HistoricalElementSetSlots{
      .syncHistoricalElementSets =
          [](base::DateTime time) { return aerospace::StationEphemerisCatalogue::instance().syncHistoricalElementSets(time); },
      .historicalTransitCandidates =
          [](bool includeOem, std::vector<aerospace::SatelliteCatalogEntry> selection, base::DateTime time) {
            return aerospace::StationEphemerisCatalogue::instance().historicalTransitCandidates(
                includeOem, std::move(selection), time);
          },
  });
}

void installSatellitePassPorts() {
  planning::ephemeris::skyObjectsAerospacePort.fill(planning::ephemeris::SkyObjectsAerospacePort{
      // The rocket launches belong to another feature and are not wired here.
      .fetchUpcomingLaunches = {},
      .describeLaunch = {},
      .listenRocketLocationFilter = {},
      .loadSelectedSatellites = selectedSatelliteNumbers,
      .passSatellites = passSatellites,
      .makePassEngine = makeSatellitePassEngine,
  });
}

}  // namespace orvane::root
