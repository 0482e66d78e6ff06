/*
 * Splits a region into pack jobs and lists the tiles of each job. buildOfflineJobs refuses
 * unusable input, then addTierJobs turns the region's corners into grid cells of a tier and makes
 * one job per cell. A job stores just its cell and top zoom; offlineJobTiles and
 * offlineJobTileCount derive the tiles from these two and must cover the same zooms.
 */
#include "map/engines/core/offline_jobs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

int clampTile(double value, int z) {
  const int last = (1 << z) - 1;
  if (!std::isfinite(value)) return value > 0 ? last : 0;
  return std::clamp(static_cast<int>(std::floor(value)), 0, last);
}

void addTierJobs(std::vector<OfflineDownloadJob>& jobs, const OfflineRegionBox& region, const OfflineLayer& layer,
                 geodata::OfflineMapQuality quality, bool labels) {
  const geodata::OfflineMapLevel& level = geodata::offlineMapLevel(quality);
  const int z = level.lowestZoom;
  const int topZoom = std::min(level.highestZoom, layer.source.maxZoom);
  // A source that ends below the grid zoom has no tile to offer, so the tier gets no jobs rather
  // than empty ones.
  if (topZoom < z) return;
  const int west = tileColumnOf(region.west, z);
  const int east = tileColumnOf(region.east, z);
  const int north = tileRowOf(region.north, z);
  const int south = tileRowOf(region.south, z);
  // Both ends are included, so an edge on a tile border takes the next cell too: at zoom 7 an east
  // side of 0 degrees gives column 64, which starts there.
  for (int x = west; x <= east; ++x) {
    for (int y = north; y <= south; ++y) {
      const common::TileKey cell{x, y, z};
      // The pack keeps the tier's own name even when the source stops short,
      // so the tile cache reads it like any other pack of the tier.
      jobs.push_back({.key = geodata::mbtilesPackName(cell, level.highestZoom),
                      .layer = layer,
                      .quality = quality,
                      .cell = cell,
                      .topZoom = topZoom,
                      .labels = labels});
    }
  }
}

}  // namespace

int tileColumnOf(double longitude, int z) { return clampTile((longitude + 180.0) / 360.0 * (1 << z), z); }

int tileRowOf(double latitude, int z) {
  const double clamped = std::clamp(latitude, -85.05112878, 85.05112878);
  const double radians = clamped * std::numbers::pi / 180.0;
  // The Mercator row counts from the north edge: the equator gives 0.5 * 2^z, row 64 at zoom 7.
  const double row = (1.0 - std::asinh(std::tan(radians)) / std::numbers::pi) / 2.0 * (1 << z);
  return clampTile(row, z);
}

std::vector<OfflineDownloadJob> buildOfflineJobs(const OfflineRegionBox& region, const OfflineDownloadRequest& request,
                                                 const OfflineLayer& layer, bool labels) {
  std::vector<OfflineDownloadJob> jobs;
  if (!layer.offlineAllowed) return jobs;
  // Written as negated comparisons so that a NaN side is refused as well; a box whose east is not
  // greater than its west gives no jobs either.
  if (!(region.north > region.south) || !(region.east > region.west)) return jobs;
  if (request.overview) addTierJobs(jobs, region, layer, geodata::OfflineMapQuality::overview, labels);
  if (request.detail) addTierJobs(jobs, region, layer, geodata::OfflineMapQuality::detail, labels);
  return jobs;
}

std::vector<common::TileKey> offlineJobTiles(const OfflineDownloadJob& job) {
  std::vector<common::TileKey> tiles;
  tiles.reserve(offlineJobTileCount(job));
  for (int z = job.cell.zoom; z <= job.topZoom; ++z) {
    const int shift = z - job.cell.zoom;
    const int side = 1 << shift;
    for (int y = 0; y < side; ++y) {
      // Each zoom step doubles both indices, so the shift finds the cell's first tile: column 109
      // at zoom 7 starts at 436 at zoom 9 and covers 436 to 439.
      for (int x = 0; x < side; ++x) tiles.push_back({(job.cell.x << shift) + x, (job.cell.y << shift) + y, z});
    }
  }
  return tiles;
}

std::size_t offlineJobTileCount(const OfflineDownloadJob& job) {
  std::size_t count = 0;
  // Each step down has four times the tiles: a zoom-7 cell with top zoom 10 holds 1 + 4 + 16 + 64
  // = 85. A top zoom below the cell's gives 0.
  for (int z = job.cell.zoom; z <= job.topZoom; ++z) count += std::size_t{1} << (2 * (z - job.cell.zoom));
  return count;
}

}  // namespace orvane::map
