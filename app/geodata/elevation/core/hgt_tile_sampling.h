#pragma once

#include "geodata/elevation/core/hgt_tiles.h"

namespace orvane::geodata {

// The void marker of HGT files.
inline constexpr std::int16_t kHgtVoid = -32768;

// The elevation (metres) at a point inside `tile`, interpolated bilinearly
// between the four samples of its cell; the cell row and column are held to
// the tile, so a point on the north or east edge reads the edge samples. Void
// samples count as 0. The tile must hold (intervals + 1)^2 samples and at
// least one interval; the answer is 0 otherwise.
double sampleHgtTile(const HgtTile& tile, double latitude, double longitude);

}  // namespace orvane::geodata
