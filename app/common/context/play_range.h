#pragma once

#include <cstdint>
#include <optional>

#include "common/context/core/play_range.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline context {

// The last time range published for playing, none until one is; the
// viewfinder page follows it. UI loop only.
platform::ValueNotifier<std::optional<PlayRange>>& playRangeNotifier();

// What a feature asks to play; the duration as playRangeDuration reads it.
struct PlayRangeRequest {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  std::optional<double> durationSeconds{};
  PlayRangeBody body = PlayRangeBody::none;
  std::optional<int> steps{};
  bool loop = false;
  bool keepAfterStop = false;
};

// Publishes the request under the next sequence number and returns the
// range published.
PlayRange publishPlayRange(const PlayRangeRequest& request);

}  // namespace orvane::common::context
