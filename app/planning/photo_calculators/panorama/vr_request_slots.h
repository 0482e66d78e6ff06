#pragma once

#include <cstdint>
#include <optional>

#include "common/sky/timelapse_windows.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The body whose positions the viewfinder marks while it plays a timelapse.
using common::TimelapseBody;

// A timelapse for the viewfinder's VR view to play.
struct TimelapseVrRequest {
  int generation = 0;            // 1 for the process's first request, then one more each time
  std::int64_t startMs = 0;      // start of the simulated span, milliseconds since 1970 UTC
  std::int64_t endMs = 0;        // its end
  double playbackSeconds = 1;    // how long the whole span plays; above 0
  TimelapseBody body = TimelapseBody::none;
  std::optional<int> frameCount;  // 2 or more: the time steps frame by frame
  bool loop = true;               // starts again from startMs at the end
  bool keepWhenStopped = false;   // kept when the viewfinder's playback is switched off
  bool jumpToStart = true;        // on arrival the planning time moves to startMs and playback starts

  friend bool operator==(const TimelapseVrRequest&, const TimelapseVrRequest&) = default;
};

// The app-wide slot of the timelapse request the viewfinder plays; empty at
// first. The viewfinder takes a request only when its generation is new.
platform::ValueNotifier<std::optional<TimelapseVrRequest>>& vrTimelapseRequestSlot();

// Publishes a timelapse request with the next generation: playback seconds of
// 0 or less become 1; a quiet request neither loops nor jumps to its start and
// is kept when the playback stops. The slot's listeners run at once.
void publishTimelapseVrRequest(std::int64_t startMs, std::int64_t endMs, double playbackSeconds, TimelapseBody body,
                               std::optional<int> frameCount, bool quiet);

// The number of timelapse requests published in this process.
int timelapseRequestCounter();

}  // namespace orvane::planning
