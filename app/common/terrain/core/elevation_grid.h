#pragma once

#include <optional>

namespace orvane::common::inline terrain {

// Terrain elevations loaded for an area; implemented by the elevation sources.
class ElevationGrid {
 public:
  virtual ~ElevationGrid() = default;
  // Elevation in metres at a latitude and longitude (degrees), or none where
  // the grid has no value.
  virtual std::optional<double> elevationAt(double latitude, double longitude) const = 0;
  // The highest elevation the grid answers anywhere, metres; none when not known.
  virtual std::optional<double> highestElevation() const { return std::nullopt; }
};

}  // namespace orvane::common::terrain
