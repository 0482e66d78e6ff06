#include "common/photo/core/jpeg_frame_size.h"

namespace orvane::common::inline photo {
namespace {

bool isFrameHeader(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM, the restart markers and a
// repeated start of image.
bool standsAlone(std::uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

}  // namespace

std::optional<JpegFrameSize> jpegFrameSize(std::span<const std::uint8_t> bytes) {
  if (bytes.size() <= 7 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at < bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;  // not at a marker: broken
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;  // fill bytes
    if (at >= bytes.size()) return std::nullopt;
    const std::uint8_t marker = bytes[at++];
    if (standsAlone(marker)) continue;
    if (marker == 0xD9 || marker == 0xDA || marker == 0x00) return std::nullopt;
    if (at + 2 > bytes.size()) return std::nullopt;
    const std::size_t length = (std::size_t{bytes[at]} << 8) | bytes[at + 1];
    if (length < 2 || at + length > bytes.size()) return std::nullopt;
    if (isFrameHeader(marker)) {
      // Length, precision, then height and width, big-endian.
      if (length < 7) return std::nullopt;
      const int height = (bytes[at + 3] << 8) | bytes[at + 4];
      const int width = (bytes[at + 5] << 8) | bytes[at + 6];
      if (width == 0 || height == 0) return std::nullopt;
      return JpegFrameSize{width, height};
    }
    at += length;
  }
  return std::nullopt;
}

}  // namespace orvane::common::inline photo
