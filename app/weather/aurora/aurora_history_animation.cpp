/*
 * Moves the aurora card from its live picture to a looping history or to one archived picture, and
 * back, by writing to the shared AuroraCardState and calling changed(). Both loaders are
 * coroutines that release their shared_ptr before a co_await and lock the handle again afterwards,
 * so that a wait does not keep the state alive. Each takes a number from its generation counter
 * and stops once the counter has moved on, so raising a counter cancels the load behind it.
 * Starting one kind of load raises the counter of the other, so the two cannot both deliver a
 * result.
 */
#include "weather/aurora/aurora_history_animation.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/context/animation_span.h"
#include "common/context/planning_context.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/aurora/core/aurora_history.h"

namespace orvane::weather {
namespace {

std::optional<base::DateTime> pinnedPlanningTime() {
  const common::PlanningClock& clock = common::PlanningContext::instance().clock();
  if (!clock.isPinned() || !clock.pinnedTime()) return std::nullopt;
  return clock.pinnedTime()->toUtc();
}

// Destroying the timer ends its timeout connection and so stops the animation. The playing flag is
// not touched here; each caller sets it itself.
void cancelPlayback(AuroraCardState& state) { state.playbackTimer.reset(); }

}  // namespace

void toggleAuroraPlayback(AuroraCardHandle handle) {
  const std::shared_ptr<AuroraCardState> state = handle.lock();
  if (!state) return;
  // The loading test has to come first: during the pre-load historyFrames is already filled, and a
  // press would otherwise start playing pictures that are not fetched yet.
  if (state->historyLoading) {
    clearAuroraHistory(*state);
  } else if (state->playing) {
    pauseAuroraPlayback(*state);
  } else if (state->historyFrames.empty()) {
    platform::runDetached(loadAuroraHistory(handle));
  } else {
    startAuroraPlayback(handle);
  }
}

QCoro::Task<> loadAuroraHistory(AuroraCardHandle handle) {
  std::shared_ptr<AuroraCardState> state = handle.lock();
  if (!state) co_return;
  // The number this load compares after each wait. Raising the counter also ends an older history
  // load at its next check.
  const std::int64_t generation = ++state->historyGeneration;
  // Drops a snapshot load still under way, which would otherwise put its picture over the history
  // later.
  ++state->snapshotGeneration;
  cancelPlayback(*state);
  state->snapshotFrame.reset();
  state->snapshotPoint.reset();
  state->snapshotLoading = false;
  state->historyLoading = true;
  state->playing = false;
  state->historyFrames.clear();
  state->frameIndex = 0;
  state->framesPreloaded = 0;
  state->framesToPreload = 0;
  state->changed();

  const base::DateTime now = base::DateTime::now().toUtc();
  const base::DateTime start = now - common::animationSpan().value();
  // A live frame exactly at the start of the window is kept, since only earlier ones are left out.
  std::vector<AuroraFrame> recent;
  for (const AuroraFrame& frame : state->liveFrames) {
    if (!frame.time.isBefore(start)) recent.push_back(frame);
  }
  // The archive is asked only for what the live frames do not cover. This relies on liveFrames
  // being sorted oldest first: with a window of 48 hours and live frames for the last 24, the
  // query covers the first 24 hours.
  const base::DateTime end = recent.empty() ? now : recent.front().time;

  std::vector<AuroraFrame> all;
  if (start.isBefore(end)) {
    // Copied while the state is locked, because the state may be gone during the wait and the call
    // still needs its sources.
    const AuroraCardSources sources = state->sources;
    const bool north = state->showNorth;
    state.reset();
    common::SourceResult<common::Fetched<std::vector<AuroraFrame>>> archived =
        co_await sources.archiveRange(north, start, end);
    state = handle.lock();
    if (!state || state->historyGeneration != generation) co_return;
    reportAuroraFetchOutcome(*state, auroraFailureOutcome(archived), true);
    // A failed archive query does not end the load: the live frames alone then make up the
    // history.
    if (archived) {
      for (AuroraFrame& frame : archived->value) {
        // Frames at or after `end` are left out, so the archive cannot add the first live frame a
        // second time.
        if (frame.time.isBefore(end)) all.push_back(std::move(frame));
      }
    }
  }
  all.insert(all.end(), recent.begin(), recent.end());
  std::vector<AuroraFrame> frames = thinAuroraFrames(std::move(all));

  if (frames.empty()) {
    state->historyLoading = false;
    state->changed();
    if (state->showMessage) state->showMessage(state->texts().message("aurora_unavailable"));
    co_return;
  }
  state->historyFrames = frames;
  state->framesToPreload = frames.size();
  state->framesPreloaded = 0;
  // The newest frame is the one shown while the pictures are being gathered.
  state->frameIndex = frames.size() - 1;
  state->changed();

  // One after the other, oldest first: playback starts once every picture
  // is in the cache.
  for (const AuroraFrame& frame : frames) {
    // The loop walks the local copy of the frames and copies the function too, since the state's
    // own list can be cleared or replaced during the wait.
    const auto preload = state->sources.preloadImage;
    state.reset();
    try {
      co_await preload(frame.imageUrl);
    } catch (...) {
      // The frame stays: the panel shows its broken-picture icon.
      platform::logLine("precache aurora frame failed: " + platform::describeError(std::current_exception()));
    }
    state = handle.lock();
    if (!state || state->historyGeneration != generation) co_return;
    // A picture that failed to load counts as well, so the progress still reaches framesToPreload.
    ++state->framesPreloaded;
    state->changed();
  }

  state->historyLoading = false;
  if (const std::optional<base::DateTime> pinned = pinnedPlanningTime()) {
    state->frameIndex = nearestFrameIndex(state->historyFrames, *pinned);
    state->changed();
  } else {
    state->changed();
    startAuroraPlayback(handle);
  }
}

void startAuroraPlayback(AuroraCardHandle handle) {
  const std::shared_ptr<AuroraCardState> state = handle.lock();
  if (!state || state->historyFrames.empty()) return;
  cancelPlayback(*state);
  state->playing = true;
  state->playbackTimer = std::make_unique<QTimer>();
  state->playbackTimer->setInterval(kAuroraPlaybackIntervalMs);
  // The lambda holds the weak handle, not `state`: the state owns the timer, and a shared_ptr kept
  // in the timer's connection would keep both alive for good.
  QObject::connect(state->playbackTimer.get(), &QTimer::timeout, [handle] {
    const std::shared_ptr<AuroraCardState> shown = handle.lock();
    if (!shown || shown->historyFrames.empty()) return;
    // Wraps at the end: with 90 frames, index 89 is followed by 0.
    shown->frameIndex = (shown->frameIndex + 1) % shown->historyFrames.size();
    shown->changed();
  });
  state->playbackTimer->start();
  state->changed();
}

void pauseAuroraPlayback(AuroraCardState& state) {
  cancelPlayback(state);
  state.playing = false;
  state.changed();
}

void clearAuroraHistory(AuroraCardState& state) {
  cancelPlayback(state);
  // Makes a history load that is waiting give up when it resumes.
  ++state.historyGeneration;
  state.historyFrames.clear();
  state.playing = false;
  state.historyLoading = false;
  state.frameIndex = 0;
  state.framesPreloaded = 0;
  state.framesToPreload = 0;
  state.changed();
}

void clearAuroraSnapshot(AuroraCardState& state) {
  ++state.snapshotGeneration;
  state.snapshotFrame.reset();
  state.snapshotPoint.reset();
  state.snapshotLoading = false;
  state.changed();
}

QCoro::Task<> loadAuroraSnapshot(AuroraCardHandle handle) {
  std::shared_ptr<AuroraCardState> state = handle.lock();
  if (!state) co_return;
  const base::DateTime time = common::PlanningContext::instance().currentPlanningTime().toUtc();
  const std::int64_t generation = ++state->snapshotGeneration;
  // This raises historyGeneration only, so the snapshot number taken above stays valid.
  clearAuroraHistory(*state);
  state->snapshotLoading = true;
  state->snapshotFrame.reset();
  state->snapshotPoint.reset();
  state->changed();

  const AuroraCardSources sources = state->sources;
  const bool north = state->showNorth;
  const double latitude = state->loadedLatitude;
  const double longitude = state->loadedLongitude;
  state.reset();
  common::SourceResult<AuroraArchiveSnapshot> result = co_await sources.snapshot(north, time, latitude, longitude);
  state = handle.lock();
  if (!state || state->snapshotGeneration != generation) co_return;

  if (!result) {
    state->snapshotLoading = false;
    state->changed();
    // An archive without a matching entry gets its own message; other failures use the general
    // text for their outcome.
    const common::FetchOutcome outcome = result.error().outcome();
    std::string text = outcome == common::FetchOutcome::notFound ? state->texts().message("aurora_history_unavailable")
                                                                 : state->outcomeText(outcome);
    if (state->showMessage) state->showMessage(std::move(text));
    co_return;
  }
  // Released a second time for the picture. A failed pre-load is only logged, and the snapshot is
  // still shown below.
  state.reset();
  try {
    co_await sources.preloadImage(result->frame.imageUrl);
  } catch (...) {
    platform::logLine("precache aurora image failed: " + platform::describeError(std::current_exception()));
  }
  state = handle.lock();
  if (!state || state->snapshotGeneration != generation) co_return;
  state->snapshotFrame = result->frame;
  state->snapshotPoint = result->point;
  state->snapshotLoading = false;
  state->changed();
}

void onAuroraTimeChanged(AuroraCardHandle handle) {
  const std::shared_ptr<AuroraCardState> state = handle.lock();
  // A running load is left alone because it reads the pinned time itself once its pictures are
  // done.
  if (!state || state->historyFrames.empty() || state->historyLoading) return;
  const std::optional<base::DateTime> pinned = pinnedPlanningTime();
  if (!pinned) return;
  const std::size_t index = nearestFrameIndex(state->historyFrames, *pinned);
  if (index == state->frameIndex) return;
  cancelPlayback(*state);
  state->frameIndex = index;
  state->playing = false;
  state->changed();
}

void onAuroraWindowChanged(AuroraCardHandle handle) {
  const std::shared_ptr<AuroraCardState> state = handle.lock();
  // With neither frames nor a load under way the card is not showing history, so the new window
  // has nothing to change.
  if (!state || (state->historyFrames.empty() && !state->historyLoading)) return;
  platform::runDetached(loadAuroraHistory(handle));
}

std::optional<AuroraViewerRequest> auroraViewerRequest(const AuroraCardState& state, const base::DateTime& now) {
  if (state.historyFrames.empty()) {
    std::optional<AuroraFrame> frame = state.snapshotFrame;
    // The back of liveFrames is the newest one, given their oldest-first order.
    if (!frame && !state.liveFrames.empty()) frame = state.liveFrames.back();
    if (!frame) return std::nullopt;
    return AuroraViewerRequest{.frames = {*frame}, .startIndex = 0, .nowIndex = 0};
  }
  return AuroraViewerRequest{.frames = state.historyFrames,
                             .startIndex = state.frameIndex,
                             .nowIndex = nearestFrameIndex(state.historyFrames, now.toUtc())};
}

void applyAuroraViewerResult(AuroraCardState& state, std::size_t index) {
  if (state.historyFrames.empty()) return;
  // The empty case has returned above, so size() - 1 cannot wrap around. With 61 frames an index
  // of 75 becomes 60.
  state.frameIndex = std::min(index, state.historyFrames.size() - 1);
  state.changed();
}

}  // namespace orvane::weather
