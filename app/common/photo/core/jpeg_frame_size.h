#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orvane::common::inline photo {

struct JpegFrameSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const JpegFrameSize&, const JpegFrameSize&) = default;
};

// The frame size of the first start-of-frame segment (markers 0xC0 to 0xCF
// but 0xC4, 0xC8 and 0xCC), found by walking the segments from the start of
// image; none when the bytes are no JPEG (7 bytes or fewer, or no start of
// image), a segment runs past the end, the scan or the end of image comes
// before any frame header, or the header gives a side of 0.
std::optional<JpegFrameSize> jpegFrameSize(std::span<const std::uint8_t> bytes);

}  // namespace orvane::common::inline photo
