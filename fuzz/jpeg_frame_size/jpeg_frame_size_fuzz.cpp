// Fuzzes reading the frame size from a camera's returned JPEG. Any bytes give
// a size or none without reading past the end; a size is two non-zero 16-bit values.
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/photo/core/jpeg_frame_size.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto frame = orvane::common::jpegFrameSize(std::span<const std::uint8_t>(data, size));
  if (!frame) return 0;
  if (frame->width <= 0 || frame->width > 0xFFFF || frame->height <= 0 || frame->height > 0xFFFF) {
    orvane::fuzz::finding("a frame size not within 1 to 16 bits");
  }
  return 0;
}
