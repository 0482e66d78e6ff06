#pragma once

#include <stdexcept>
#include <string>

#include "common/geo/geo_box.h"

namespace orvane::map {

// The outline of the pack being downloaded on the home map, and the guard
// that keeps map tiles from being cleared while a download or the map cache
// maintenance runs. UI loop.

inline constexpr const char* kOfflineDownloadingOverlayOwner = "offline_downloading_grid";

// Outlines the box: one green polygon "offline_downloading" (stroke #43A047,
// width 4, fill at opacity 0.18, drawing order 906) under the owner above.
void showDownloadArea(const common::GeoBox& box);
// Removes the outline.
void hideDownloadArea();

// Clearing map tiles while a download or the maintenance runs.
class OfflineClearingBlockedError : public std::logic_error {
 public:
  OfflineClearingBlockedError() : std::logic_error("Stop the map download before clearing map tiles") {}
};

// Whether the map cache maintenance runs (it sets this for its whole run).
bool mapCacheMaintenanceRunning();
void setMapCacheMaintenanceRunning(bool running);

// A download counts as active while one runs, and while its progress is
// shown and not complete.
bool isOfflineDownloadActive();

// Throws OfflineClearingBlockedError while a download is active or the
// maintenance runs; returns otherwise.
void ensureNoDownloadForClearing();

}  // namespace orvane::map
