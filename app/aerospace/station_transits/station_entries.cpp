/*
 * Builds the station entry list in stages: ready entries end the load at once, otherwise one of
 * two loaders fetches element sets and appends entries in a fixed order. Both loaders send their
 * OEM fetches through tryLoadOemEntry, which turns a failed series into a flag and a skipped
 * entry, while an exception from their other fetches ends the load. The catalogue, selections and
 * entries are passed by value, so a suspended coroutine does not depend on its caller's objects
 * for them.
 */
#include "aerospace/station_transits/station_entries.h"

#include <stdexcept>

#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/satellites/station_ephemeris_catalogue.h"
#include "common/net/issue_log.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

namespace {

bool isCrewedStation(const SatelliteCatalogEntry& entry) {
  return stationByCatalogNumber(entry.catalogNumber).has_value();
}

// The suffix is added only when OEM entries are wanted too, so that a station's two entries can be
// told apart by name.
std::string tleName(std::string base, bool useOem) { return useOem ? base + " (TLE)" : base; }

QCoro::Task<StationEntriesLoad> defaultStations(SatelliteCatalogue catalogue, bool useOem) {
  StationEntriesLoad load;
  const std::map<SpaceStation, StationElementSet> sets = co_await catalogue.fetchStationEphemerides();
  // Walking kSpaceStations rather than the map sets the order of the entries. A station without a
  // set is skipped and does not raise the OEM flag.
  for (const SpaceStation station : kSpaceStations) {
    const auto found = sets.find(station);
    if (found == sets.end()) continue;
    const StationElementSet& set = found->second;
    load.entries.push_back({.name = tleName(std::string(stationDisplayName(station)), useOem),
                            .elements = set.tle,
                            .fetchedAt = std::min(set.tleFetchedAt, set.ommFetchedAt),
                            .sizeKm = stationEntrySizeKm(station)});
  }
  if (useOem) {
    // Runs over all the stations again, so one without a set above can still get an OEM entry. The
    // flag passed by reference lives in this coroutine's frame, which stays alive during the
    // await.
    for (const SpaceStation station : kSpaceStations) {
      const SatelliteCatalogEntry entry{stationCatalogNumber(station), std::string(stationDisplayName(station)),
                                        "stations"};
      if (auto oem = co_await tryLoadOemEntry(catalogue, load.oemPartlyUnavailable, entry)) {
        load.entries.push_back(std::move(*oem));
      }
    }
  }
  co_return load;
}

// Splits the selection into stations and others, so the result lists the stations first, whatever
// order the selection had.
QCoro::Task<StationEntriesLoad> selectedSatellites(SatelliteCatalogue catalogue, bool useOem,
                                                   std::vector<SatelliteCatalogEntry> selection) {
  StationEntriesLoad load;
  std::vector<SatelliteCatalogEntry> stations;
  std::vector<SatelliteCatalogEntry> others;
  std::map<std::int64_t, std::string> shortNames;
  for (const SatelliteCatalogEntry& entry : selection) {
    if (isCrewedStation(entry)) {
      stations.push_back(entry);
      shortNames[entry.catalogNumber] = normalizeStationName(entry.name);
    } else {
      others.push_back(entry);
    }
  }
  if (!stations.empty()) {
    for (const SatelliteEntry& found : co_await groupSatellitesByCatalogGroup(catalogue, stations)) {
      const auto noted = shortNames.find(found.catalogueId);
      // The normalized name from the selection wins over the fetched one, which is used only when
      // the returned number was not noted.
      const std::string name = noted != shortNames.end() ? noted->second : found.name;
      load.entries.push_back({.name = tleName(name, useOem),
                              .elements = found.tle,
                              .fetchedAt = found.fetchedAt,
                              .sizeKm = stationEntrySizeKm(stationByCatalogNumber(found.catalogueId))});
    }
    if (useOem) {
      for (const SatelliteCatalogEntry& station : stations) {
        if (auto oem = co_await tryLoadOemEntry(catalogue, load.oemPartlyUnavailable, station)) {
          load.entries.push_back(std::move(*oem));
        }
      }
    }
  }
  if (!others.empty()) {
    for (const SatelliteEntry& found : co_await groupSatellitesByCatalogGroup(catalogue, others)) {
      // No "(TLE)" suffix here, since these satellites get no OEM entry to be confused with; they
      // share one fixed size of 0.01 km.
      load.entries.push_back({.name = found.name, .elements = found.tle, .fetchedAt = found.fetchedAt, .sizeKm = 0.01});
    }
  }
  co_return load;
}

}  // namespace

QCoro::Task<StationEntriesLoad> loadStationEntries(std::vector<SatelliteCatalogEntry> selection, bool useOem,
                                                   SatelliteCatalogue catalogue) {
  // The selection is copied into this call because it is still needed below. A list that is
  // present but empty also counts as ready and is returned, with the OEM flag left false.
  if (std::optional<std::vector<StationEntry>> ready = co_await readyStationEntries(useOem, selection)) {
    co_return StationEntriesLoad{.entries = std::move(*ready)};
  }
  if (selection.empty()) co_return co_await defaultStations(catalogue, useOem);
  co_return co_await selectedSatellites(catalogue, useOem, std::move(selection));
}

// The flag is only ever set, not cleared, so one variable can gather the outcome of several calls.
QCoro::Task<std::optional<StationEntry>> tryLoadOemEntry(SatelliteCatalogue catalogue, bool& oemPartlyUnavailable,
                                                         SatelliteCatalogEntry entry) {
  try {
    co_return co_await loadOemEntry(catalogue, entry);
  } catch (const std::runtime_error& error) {
    platform::logLine("Station OEM series of " + entry.name + " not loaded: " + error.what());
    oemPartlyUnavailable = true;
  } catch (const std::out_of_range& error) {
    // The element-set readers report a line too short for its columns so.
    platform::logLine("Station OEM series of " + entry.name + " not read: " + error.what());
    oemPartlyUnavailable = true;
  }
  co_return std::nullopt;
}

QCoro::Task<StationEntry> loadOemEntry(SatelliteCatalogue catalogue, SatelliteCatalogEntry entry) {
  const std::optional<SpaceStation> station = stationByCatalogNumber(entry.catalogNumber);
  // Checked before the first fetch, so a wrong number costs no request.
  if (!station) throw std::invalid_argument("No crewed station has the catalogue number " +
                                            std::to_string(entry.catalogNumber));
  const SatelliteEntry current = co_await catalogue.fetchStationSupplementalEntry(*station);
  std::vector<TleRecord> series = co_await catalogue.fetchStationSupplementalTles(*station);
  // The current set goes to elements and the series to elementSets, a field the TLE entries leave
  // at its default. The age comes from the current set alone.
  co_return StationEntry{.name = normalizeStationName(entry.name) + " (OEM)",
                         .elements = current.tle,
                         .fetchedAt = current.fetchedAt,
                         .sizeKm = stationEntrySizeKm(station),
                         .elementSets = std::move(series)};
}

QCoro::Task<std::optional<std::vector<StationEntry>>> readyStationEntries(bool useOem,
                                                                          std::vector<SatelliteCatalogEntry> selection) {
  // Not a coroutine itself: it hands on the catalogue's task, with the time taken at the moment of
  // the call.
  return StationEphemerisCatalogue::instance().stationReadyEntries(useOem, std::move(selection),
                                                                    base::DateTime::now().toUtc());
}

std::optional<base::DateTime> staleDataSince(const std::vector<StationEntry>& entries, const base::DateTime& now) {
  std::vector<base::DateTime> times;
  times.reserve(entries.size());
  for (const StationEntry& entry : entries) times.push_back(entry.fetchedAt);
  // The qualified name picks the shared age check over this function; it sees only the fetch
  // times, so an empty entry list reaches it as an empty list.
  return common::staleDataSince(times, now);
}

}  // namespace orvane::aerospace
