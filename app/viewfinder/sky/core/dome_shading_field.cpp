/*
 * Flattens a computed cloud dome into the form the shading reads and attaches lookups on the grid
 * behind it. The four lookups share one immutable copy of that grid, so copying the field stays
 * cheap in grid data and the field can be used after the dome is gone.
 */
#include "viewfinder/sky/core/dome_shading_field.h"

#include <algorithm>
#include <memory>

namespace orvane::viewfinder {

SkyShadingField skyShadingFieldOf(const GfsGrid& dome) {
  SkyShadingField field;
  for (int j = 0; j < GfsGrid::kAzimuthCount; ++j) {
    for (int l = 0; l < GfsGrid::kAltitudeCount; ++l) {
      // Absent cells are filled with 0 instead of being skipped, since a gap would shift every
      // later index. Only the opacity's shape is tested; the base heights must have the same
      // shape, as computeSkyCloudDome makes them.
      const bool present = static_cast<std::size_t>(j) < dome.opacity.size() &&
                           static_cast<std::size_t>(l) < dome.opacity[static_cast<std::size_t>(j)].size();
      field.opacity.push_back(present ? dome.opacity[static_cast<std::size_t>(j)][static_cast<std::size_t>(l)] : 0);
      field.baseHeight.push_back(present ? dome.baseHeight[static_cast<std::size_t>(j)][static_cast<std::size_t>(l)]
                                         : 0);
    }
  }
  field.latitude = dome.latitude;
  field.longitude = dome.longitude;
  field.groundHeight = dome.groundHeight;
  // The lookups outlive the dome: they hold their own copy of its grid.
  const auto grid = std::make_shared<const GfsGridRequest>(dome.grid);
  // The smaller count, so that each level has both a cover and a height list.
  field.grid.levels = static_cast<int>(std::min(grid->cloudCover.size(), grid->heights.size()));
  field.grid.contains = [grid](double latitude, double longitude) {
    return gridPosition(*grid, latitude, longitude).has_value();
  };
  field.grid.heightAt = [grid](int level, double latitude, double longitude) {
    return levelHeightAt(*grid, level, latitude, longitude);
  };
  field.grid.coverAt = [grid](int level, double latitude, double longitude) {
    return levelCoverAt(*grid, level, latitude, longitude);
  };
  field.grid.groundGridAt = [grid](double latitude, double longitude) -> std::optional<double> {
    const std::size_t size = static_cast<std::size_t>(std::max(grid->columns, 0)) * std::max(grid->rows, 0);
    // Unlike groundHeightAt, this does not estimate the ground from the cloud heights when no
    // elevation is given.
    if (!grid->groundElevation || grid->groundElevation->size() < size) return std::nullopt;
    const auto position = gridPosition(*grid, latitude, longitude);
    if (!position) return std::nullopt;
    return gridValueAt(*grid, *grid->groundElevation, *position);
  };
  return field;
}

}  // namespace orvane::viewfinder
