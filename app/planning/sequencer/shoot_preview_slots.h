#pragma once

#include <optional>

#include "planning/photo_calculators/panorama/core/panorama_request.h"
#include "planning/sequencer/core/shoot_preview_requests.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The process's four viewfinder preview requests, each one request or none;
// a write that equals the held request does not notify.
struct ShootPreviewSlots {
  platform::ValueNotifier<std::optional<TimelapsePreviewRequest>> timelapse{std::nullopt};
  platform::ValueNotifier<std::optional<SequencePreviewRequest>> sequence{std::nullopt};
  platform::ValueNotifier<std::optional<MultiDayPreviewRequest>> multiDay{std::nullopt};
  platform::ValueNotifier<std::optional<PanoramaRequest>> panorama{std::nullopt};
  // The number of the last timelapse request.
  int timelapseRequests = 0;
};

ShootPreviewSlots& shootPreviewSlots();

}  // namespace orvane::planning
