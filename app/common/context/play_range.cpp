#include "common/context/play_range.h"

namespace orvane::common::inline context {

platform::ValueNotifier<std::optional<PlayRange>>& playRangeNotifier() {
  static platform::ValueNotifier<std::optional<PlayRange>> range{std::nullopt};
  return range;
}

PlayRange publishPlayRange(const PlayRangeRequest& request) {
  const std::optional<PlayRange>& last = playRangeNotifier().value();
  const PlayRange range{.sequence = last ? last->sequence + 1 : 1,
                        .startMs = request.startMs,
                        .endMs = request.endMs,
                        .durationSeconds = playRangeDuration(request.durationSeconds),
                        .body = request.body,
                        .steps = request.steps,
                        .loop = request.loop,
                        .keepAfterStop = request.keepAfterStop};
  playRangeNotifier().setValue(range);
  return range;
}

}  // namespace orvane::common::context
