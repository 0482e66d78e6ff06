#pragma once

#include <optional>

#include "platform/core/value_notifier.h"
#include "viewfinder/painter/core/viewfinder_render_stats.h"

namespace orvane::viewfinder {

// The statistics of the last scene paint, for the page's next render-mode
// choice; none before the first paint. Outlives painters. UI thread.
platform::ValueNotifier<std::optional<ViewfinderRenderStats>>& latestViewfinderRenderStats();

// Publishes the record of a paint that took `elapsedMicros`, smoothed over
// the current one, stamped with the wall clock.
void publishViewfinderRenderStats(std::int64_t elapsedMicros, const ViewfinderRenderCounters& counters);

}  // namespace orvane::viewfinder
