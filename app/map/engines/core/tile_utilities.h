#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "common/geo/tile_key.h"

namespace orvane::map {

// An elevation tile name "N05E071" -> (5, 71); negative for S and W; none
// unless it is exactly N/S, two digits, E/W, three digits.
std::optional<std::pair<int, int>> parseHgtTileName(std::string_view name);

// An offline pack key: zoom as 2 decimal digits, then x and y as 4 hex
// digits each; none when shorter than 10 characters or a part does not parse.
std::optional<common::TileKey> parseTileKey(std::string_view hexKey);

// The north-west corner of Web-Mercator tile (x, y, z): (latitude, longitude)
// in degrees.
std::pair<double, double> tileCornerLatLng(int x, int y, int z);

// The Material colour swatches, by hue.
enum class ColourSwatch {
  red, pink, purple, deepPurple, indigo, blue, lightBlue, cyan, teal, green,
  lightGreen, lime, yellow, amber, orange, deepOrange, brown, grey, blueGrey,
};
// The swatch's shade 600 as 0xRRGGBB.
std::uint32_t swatchShade600(ColourSwatch swatch);

}  // namespace orvane::map
