/*
 * Decides what playback does on each ticker frame and when the speed or range changes. The
 * functions hold no state: the caller passes in the anchor, elapsed time and last step, and
 * applies the returned tick. With a range set, the range sets the pace and the speed multiplier is
 * not used.
 */
#include "viewfinder/page/core/playback_rules.h"

#include <algorithm>
#include <cmath>

#include "viewfinder/overlays/core/playback_progress.h"

namespace orvane::viewfinder {

const PlaybackSpeed& playbackSpeedAt(int index) {
  return kPlaybackSpeeds[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(kPlaybackSpeeds.size()) - 1))];
}

double playRangeStartProgress(const std::optional<common::PlayRange>& range, std::int64_t nowMs) {
  if (!range) return 0;
  return playbackProgress(range->startMs, range->endMs, nowMs);
}

std::optional<common::PlayRange> rangeAfterStop(const std::optional<common::PlayRange>& range) {
  if (range && range->keepAfterStop) return range;
  return std::nullopt;
}

PlaybackTick playbackTickAt(const PlaybackTickInput& input) {
  if (!input.range) {
    if (!input.anchorMs) return {};
    return {.timeMs = *input.anchorMs + std::llround(input.speedMultiplier * input.elapsedMs)};
  }
  const common::PlayRange& range = *input.range;
  // A range without duration counts as finished, which also avoids dividing by zero.
  const double progress = range.durationSeconds <= 0
                              ? 1
                              : input.rangeStartProgress + input.elapsedMs / (range.durationSeconds * 1000);
  if (progress >= 1) {
    if (!range.loop) return {.timeMs = range.endMs, .stop = true};
    return {.timeMs = range.startMs, .restartLoop = true};
  }
  const double span = static_cast<double>(range.endMs - range.startMs);
  const int steps = range.steps.value_or(0);
  if (steps < 2) return {.timeMs = range.startMs + std::llround(span * progress)};
  const int step = std::clamp(static_cast<int>(std::floor(progress * steps)), 0, steps - 1);
  // Dividing by steps - 1 puts the first step on the start and the last on the end. With 5 steps,
  // progress 0.45 gives step 2, half the span.
  PlaybackTick tick{.timeMs = range.startMs + std::llround(span * step / (steps - 1))};
  // A step is reported once only if the caller hands it back as lastStep on the next frame.
  if (step != input.lastStep && range.body != common::PlayRangeBody::none) tick.reachedStep = step;
  return tick;
}

std::optional<PlaybackSpeedChange> playbackSpeedChange(int currentIndex, std::optional<int> chosenIndex,
                                                       bool playing) {
  if (!chosenIndex || *chosenIndex == currentIndex) return std::nullopt;
  return PlaybackSpeedChange{.speedIndex = *chosenIndex, .reanchor = playing};
}

}  // namespace orvane::viewfinder
