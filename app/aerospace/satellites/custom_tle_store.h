#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "aerospace/satellites/core/catalog_entry_key.h"
#include "aerospace/satellites/core/tle_record.h"

namespace orvane::aerospace {

class SatelliteCatalogue;

// The user's own element sets in the preference "custom_satellite_tles_v1":
// each operation reads the stored list, changes it and writes it back; no
// other key is touched.

// Writes the list, one JSON text per set, in list order.
void saveCustomTles(const std::vector<CustomTle>& sets);
// Merges the new sets in (see mergeCustomTleList); the stored list.
QCoro::Task<std::vector<CustomTle>> mergeCustomTles(const SatelliteCatalogue& catalogue, std::vector<CustomTle> sets,
                                                    std::optional<std::int64_t> replacedNumber);
// Removes every set of the catalogue number; the stored list.
QCoro::Task<std::vector<CustomTle>> removeCustomTleByNumber(const SatelliteCatalogue& catalogue, std::int64_t number);
// Removes the preference.
void clearCustomTles();

// Changes of the app-wide selection; each waits for its one-time load and
// stores a new list only when something changed.
QCoro::Task<> pruneSelectedSatellites(std::function<bool(const SatelliteCatalogEntry&)> predicate);
QCoro::Task<> renameSelectedCustomSatellites(std::vector<CustomTle> sets);
QCoro::Task<> replaceSelectedCustomSatellite(std::int64_t oldNumber, CustomTle replacement);

}  // namespace orvane::aerospace
