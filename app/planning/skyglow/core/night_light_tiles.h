#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/calendar_date.h"

namespace orvane::planning {

// The night-light layer: Web-Mercator tiles at zoom 7 (128 a side) of 256 x 256
// pixels, one radiance byte per pixel after decoding.
inline constexpr int kNightLightTilesPerSide = 128;
inline constexpr int kNightLightTilePixels = 256;
// Pixel values up to this are the sensor's dark floor, not lights.
inline constexpr int kNightLightFloor = 6;

// A lit pixel as seen from the place.
struct LightSource {
  double bearing = 0;     // initial great-circle bearing from the place, degrees 0..360
  double distanceKm = 0;  // great-circle distance
  double radiance = 0;    // pixel value minus the floor
};

// floor((longitude + 180) / 360 x 128).
int nightLightTileColumn(double longitude);
// floor((1 - asinh(tan(latitude)) / pi) / 2 x 128).
int nightLightTileRow(double latitude);

// "/wmts/epsg3857/best/VIIRS_SNPP_DayNightBand_At_Sensor_Radiance/default/"
// YYYY-MM-DD "/GoogleMapsCompatible_Level8/7/" row "/" column ".png".
std::string nightLightTilePath(const base::CalendarDate& date, int column, int row);

// Appends to `sources` every pixel of the 256 x 256 `tile` (row-major from the
// north-west) above the floor whose centre lies 0.3 to 200 km from the place.
// A tile of another size adds nothing.
void addLitPixels(const std::vector<std::uint8_t>& tile, int column, int row, std::vector<LightSource>& sources,
                  double latitude, double longitude);

// Per pixel, the element at index count / 2 of the tiles' values sorted
// ascending (passing clouds and single-night flashes drop out); as many
// pixels as the first tile has, a shorter tile counting where it has values.
// None for no tile; one tile is returned unchanged.
std::optional<std::vector<std::uint8_t>> medianTile(std::vector<std::vector<std::uint8_t>> tiles);

}  // namespace orvane::planning
