#pragma once

#include <cstdint>

namespace orvane::common::inline widgets {

// A picture's size in pixels.
struct PixelSize {
  std::int64_t width = 0;
  std::int64_t height = 0;

  bool operator==(const PixelSize&) const = default;
};

}  // namespace orvane::common::widgets
