#pragma once

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/station_transits/core/station_entry.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The entries of a load, and whether an OEM series could not be loaded (the
// page then logs that it fell back to the TLE).
struct StationEntriesLoad {
  std::vector<StationEntry> entries;
  bool oemPartlyUnavailable = false;
};

// The entries of the selection (empty: the two crewed stations): the ready
// entries of the backend's station data row when it has them, else the
// stations' TLE entries, then with `useOem` their OEM entries, then the
// other satellites. Any failure of a TLE load or of the ready-list request
// fails the whole load; a failed OEM series only drops that entry.
QCoro::Task<StationEntriesLoad> loadStationEntries(std::vector<SatelliteCatalogEntry> selection, bool useOem,
                                                   SatelliteCatalogue catalogue);

// The station's OEM entry, or none after a failed download or an unreadable
// series (which sets the flag). Other logic errors pass on.
QCoro::Task<std::optional<StationEntry>> tryLoadOemEntry(SatelliteCatalogue catalogue, bool& oemPartlyUnavailable,
                                                         SatelliteCatalogEntry entry);

// The crewed station's entry over its supplemental series: named with its
// short name and " (OEM)", the set in force now and the whole series.
// Throws std::invalid_argument for a catalogue number of no crewed station.
QCoro::Task<StationEntry> loadOemEntry(SatelliteCatalogue catalogue, SatelliteCatalogEntry entry);

// The entries the station ephemeris catalogue builds from the backend's
// newest station data row for now, or none (also without a backend).
QCoro::Task<std::optional<std::vector<StationEntry>>> readyStationEntries(bool useOem,
                                                                          std::vector<SatelliteCatalogEntry> selection);

// The oldest fetch time of the entries when it lies more than 6 hours before
// `now`, else none.
std::optional<base::DateTime> staleDataSince(const std::vector<StationEntry>& entries, const base::DateTime& now);

}  // namespace orvane::aerospace
