#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "geodata/elevation/core/elevation_data_error.h"

namespace orvane::geodata {

// The value of invalid pixels of a masked raster: the float32 nearest to -3.4028e38.
inline constexpr float kLercNoData = -3.4027999387901484e38f;
// The most pixels a blob may claim (2^26).
inline constexpr std::uint64_t kMaxLercPixels = 67108864;

// A raster decoded from a LERC1 blob.
struct LercImage {
  int width = 0;
  int height = 0;
  std::vector<float> values{};        // width x height, row by row, row 0 first
  std::vector<std::uint8_t> mask{};   // 1 valid, 0 invalid; empty when every pixel is valid
};

// A LERC1 blob that cannot be decoded; the message says why ("LERC1: ...").
class LercFormatError : public ElevationDataError {
 public:
  using ElevationDataError::ElevationDataError;
};

// Decodes a LERC1 ("CntZImage ") blob: the validity mask and the float raster
// in blocks stored raw, as constants or as bit-stuffed integers quantised to
// twice the maximum error. Throws LercFormatError.
LercImage decodeLerc1(std::span<const std::byte> bytes);

}  // namespace orvane::geodata
