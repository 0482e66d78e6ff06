/*
 * Turns the counts of a download estimate and the chosen content toggles into a byte size and the
 * button text that shows it. downloadButtonLabel drives the chain: downloadSizeBytes adds up the
 * selected parts, and formatDownloadSize picks the unit. The sizes are fixed averages per tile, so
 * the result is only approximate.
 */
#include "user_data/offline_regions/core/offline_download_estimate.h"

#include <cmath>

#include "base/number_text.h"

namespace orvane::user_data {
namespace {

constexpr double kTilesPerPack = 5461;  // 1 + 4 + 16 + 64 + 256 + 1024 + 4096
constexpr double kBytesPerMapTile = 22528;
constexpr double kBytesPerElevationTile = 2726297.6;
constexpr double kBytesPerLightPollutionTile = 18432;
constexpr double kGigabyte = 1073741824;
constexpr double kMegabyte = 1048576;

}  // namespace

OfflineContentSelection initialContentSelection(const std::optional<OfflineRegionHistoryEntry>& entry,
                                                const std::optional<OfflineContentSelection>& last) {
  if (entry) {
    // The values are positional and must follow the field order of OfflineContentSelection. The
    // final true is light pollution, for which a history entry stores no choice.
    return {entry->overviewMaps, entry->detailMaps, entry->detailMarkersOnly, entry->elevation, entry->markers, true};
  }
  if (last) return *last;
  return {};
}

bool hasAnyContentSelected(const OfflineContentSelection& s) {
  // detailMarkersOnly is left out because it only narrows detailMaps and fetches nothing itself.
  if (!s.overviewMaps && !s.detailMaps && !s.elevation && !s.markers) return s.lightPollution;
  return true;
}

std::int64_t detailGridCount(const OfflineDownloadEstimate& e, bool markersOnly) {
  return markersOnly ? e.detailGridsWithMarkers : e.detailGrids;
}

std::int64_t detailGridSavedCount(const OfflineDownloadEstimate& e, bool markersOnly) {
  return markersOnly ? e.detailGridsWithMarkersSaved : e.detailGridsSaved;
}

double downloadSizeBytes(const OfflineDownloadEstimate& e, const OfflineContentSelection& s) {
  // The saved counts are not subtracted, so an area already stored gives the same size. One
  // overview grid and two detail grids make 3 * 5461 * 22528 = 369076224 bytes, shown as "352 MB".
  const double grids = static_cast<double>((s.overviewMaps ? e.overviewGrids : 0) +
                                           (s.detailMaps ? detailGridCount(e, s.detailMarkersOnly) : 0));
  double bytes = grids * kTilesPerPack * kBytesPerMapTile;
  if (s.elevation) bytes += static_cast<double>(e.elevationTiles) * kBytesPerElevationTile;
  if (s.lightPollution) bytes += static_cast<double>(e.lightPollutionTiles) * kBytesPerLightPollutionTile;
  return bytes;
}

std::string formatDownloadSize(double bytes) {
  // The unit is chosen before rounding, so one byte less than a gigabyte reads "1024 MB".
  if (bytes >= kGigabyte) return base::fixedTextTiesAway(bytes / kGigabyte, 1) + " GB";
  if (bytes >= kMegabyte) return base::roundedText(bytes / kMegabyte) + " MB";
  return base::roundedText(bytes / 1024) + " KB";
}

std::string downloadButtonLabel(const std::string& downloadText, const std::optional<OfflineDownloadEstimate>& estimate,
                                const OfflineContentSelection& selection) {
  if (!estimate) return downloadText;
  const double bytes = downloadSizeBytes(*estimate, selection);
  // NaN fails the comparison with 0 and needs its own test to reach the label.
  if (bytes > 0 || std::isnan(bytes)) return downloadText + " (≈ " + formatDownloadSize(bytes) + ")";
  return downloadText;
}

}  // namespace orvane::user_data
