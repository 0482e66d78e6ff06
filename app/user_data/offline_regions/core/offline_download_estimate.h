#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "user_data/offline_regions/core/offline_region.h"

namespace orvane::user_data {

// What a download of an area would fetch and how much of it is saved already.
struct OfflineDownloadEstimate {
  std::int64_t overviewGrids = 0;           // zoom-7 cells of the area, one overview pack each
  std::int64_t detailGrids = 0;             // zoom-12 cells of the area
  std::int64_t detailGridsWithMarkers = 0;  // zoom-12 cells holding a marker
  std::int64_t elevationTiles = 0;          // whole-degree tiles
  std::int64_t markers = 0;                 // online markers found (at most 4000)
  std::int64_t lightPollutionTiles = 0;
  std::int64_t overviewGridsSaved = 0;
  std::int64_t detailGridsSaved = 0;
  std::int64_t detailGridsWithMarkersSaved = 0;
  std::int64_t elevationTilesSaved = 0;
  std::int64_t markersSaved = 0;  // at most 2000 counted
  std::int64_t lightPollutionTilesSaved = 0;
  bool operator==(const OfflineDownloadEstimate&) const = default;
};

// The six content toggles of the download summary.
struct OfflineContentSelection {
  bool overviewMaps = true;
  bool detailMaps = true;
  bool detailMarkersOnly = false;
  bool elevation = true;
  bool markers = true;
  bool lightPollution = true;
  bool operator==(const OfflineContentSelection&) const = default;
};

// The toggles a summary opens with: a history entry's stored choices (light
// pollution on), else the last summary's, else everything but "markers only".
OfflineContentSelection initialContentSelection(const std::optional<OfflineRegionHistoryEntry>& entry,
                                                const std::optional<OfflineContentSelection>& last);

// Whether Download has anything to fetch: light pollution alone counts;
// "markers only" alone does not.
bool hasAnyContentSelected(const OfflineContentSelection& selection);

// The detail row's count and saved count under the "markers only" choice.
std::int64_t detailGridCount(const OfflineDownloadEstimate& estimate, bool markersOnly);
std::int64_t detailGridSavedCount(const OfflineDownloadEstimate& estimate, bool markersOnly);

// The estimated bytes of the chosen content: each grid a full pack of 5461
// tiles of 22528 bytes, 2726297.6 bytes an elevation tile, 18432 a
// light-pollution tile; markers add nothing.
double downloadSizeBytes(const OfflineDownloadEstimate& estimate, const OfflineContentSelection& selection);

// "1.5 GB" from 2^30 up (one decimal), "235 MB" from 2^20 up, else "12 KB"
// (halves rounded away from zero).
std::string formatDownloadSize(double bytes);

// The Download button's text: `downloadText`, followed by " (≈ size)" when an
// estimate gives more than 0 bytes (or a size that is not a number).
std::string downloadButtonLabel(const std::string& downloadText, const std::optional<OfflineDownloadEstimate>& estimate,
                                const OfflineContentSelection& selection);

}  // namespace orvane::user_data
