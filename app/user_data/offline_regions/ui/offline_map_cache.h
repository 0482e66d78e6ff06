#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/offline_regions/core/offline_download_estimate.h"
#include "user_data/offline_regions/core/offline_region.h"

namespace orvane::user_data {

// A second map cache maintenance while one runs.
class MapCacheMaintenanceRunningError : public std::logic_error {
 public:
  MapCacheMaintenanceRunningError() : std::logic_error("Map cache maintenance already running") {}
};

// Deletes the pack files (".mbtiles", ".mbtiles-wal", ".mbtiles-shm") of
// every tile source whose pack name `deletes` accepts, with every offline and
// imagery pack store closed; refused while a download or another maintenance
// runs. The home map's tile memory is reset and the coverage shown again
// afterwards, also on failure.
QCoro::Task<> runMapCacheMaintenance(std::function<bool(const std::string& packName)> deletes);
// Every pack of every tile source; the history stays.
QCoro::Task<> clearOfflineMapCache();
// The overview and detail packs only this remembered area uses, then its history entry.
QCoro::Task<> removeOfflineArea(OfflineRegionHistoryEntry entry);

// The history, each entry with the share of its chosen contents saved.
QCoro::Task<std::vector<std::pair<OfflineRegionHistoryEntry, std::optional<double>>>> offlineHistoryWithSavedRatios();

// What a download of the area would fetch and what of it is saved.
QCoro::Task<OfflineDownloadEstimate> estimateOfflineDownload(OfflineRegion region);

}  // namespace orvane::user_data
