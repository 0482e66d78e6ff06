#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/stream.h"

namespace orvane::camera {

// Where frame consumers (transit detection, frame analysis) take their
// pictures from, whichever capture source gives them: JPEG frames as they
// come, until the feed is released.
class LiveFrameFeed {
 public:
  virtual ~LiveFrameFeed() = default;
  virtual platform::Stream<std::vector<std::uint8_t>> frames() const = 0;
  // Gives the feed up; later calls do nothing.
  virtual void release() = 0;
};

}  // namespace orvane::camera
