#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "geodata/elevation/core/copernicus_layout.h"

namespace orvane::geodata {

// Internal tiles larger than this on a side are not decoded (a claim beyond
// it would only serve to exhaust memory; the files use 1024).
inline constexpr int kMaxCopernicusTileSide = 4096;

// The images of a cloud-optimised TIFF from the first bytes of its file: a
// minimal reader of little-endian classic TIFF directories (at most 16). A
// directory with width, height, tile width and tile length and a non-empty
// tile offset list is an image; offset and byte-count lists stop at the end
// of `bytes`. None for a big-endian or short file, or when no directory is
// an image.
std::optional<CogHeader> readCogHeader(std::span<const std::byte> bytes);

// One internal tile, DEFLATE with the floating-point predictor: the
// tileWidth x tileLength heights row by row, or none when the bytes do not
// inflate to at least that many samples.
std::optional<std::vector<float>> decodeCopernicusTile(std::span<const std::byte> bytes, int tileWidth,
                                                       int tileLength);

}  // namespace orvane::geodata
