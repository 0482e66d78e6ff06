// The time-lapse operations of the Sun page state.
#include <algorithm>
#include <exception>

#include "common/net/fetch_outcome.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "weather/sun_imagery/core/sun_frame_listing.h"
#include "weather/sun_imagery/live_sun_page_state.h"
#include "weather/sun_imagery/sun_page_notifiers.h"

namespace orvane::weather {
namespace {

// Rethrowing is the way to reach the text in an exception_ptr; the last handler covers thrown
// objects not derived from std::exception.
std::string errorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

void LiveSunPageState::stopPlayTimer() { playTimer_.stop(); }

// Loads the frames of the current window, preloads their pictures in batches and only then shows
// them. The channel is copied first, so a switch during a wait can't mix two channels.
QCoro::Task<void> LiveSunPageState::loadSunTimelapse() {
  const SunImageryChannel selected = channel();
  if (!hasTimelapseSource(selected)) co_return;
  // The new number marks this load as the current one, and earlier loads stop at their next check.
  // Raising momentGeneration does the same to a moment frame still being fetched.
  const std::int64_t generation = ++loadGeneration;
  ++momentGeneration;
  stopPlayTimer();
  change([&] {
    momentFrame.reset();
    momentLoading = false;
    loadingFrames = true;
    playing = false;
    frames.clear();
    frameIndex = 0;
    preloadedCount = 0;
    preloadTotal = 0;
    xrayFlux.clear();
    windowFlares.clear();
  });
  const base::Duration window = sunTimeWindow().value();
  // Flux and flares run beside the frame list, so neither delays the frames; each takes the
  // generation to drop a late answer.
  platform::runDetached(takeXrayFlux(generation, window));
  platform::runDetached(takeFlares(generation, window));

  const std::weak_ptr<int> alive = alive_;
  SunFrameListResult list = co_await services_.fetchFrameList(selected, window);
  // The alive test must come first: once the page state is gone, loadStillCurrent can't be called
  // on it.
  if (alive.expired() || !loadStillCurrent(generation)) co_return;
  if (!list) {
    change([&] { loadingFrames = false; });
    reportSunFetchError(list.error().outcome());
    services_.showShortMessage(common::describeFetchOutcome(services_.messages, list.error().outcome()));
    co_return;
  }
  std::vector<SunFrame> loaded = std::move(list->value);
  // An empty list is a successful answer, so it gives a message but no fetch error.
  if (loaded.empty()) {
    change([&] { loadingFrames = false; });
    services_.showShortMessage(services_.messages("sun_no_frames"));
    co_return;
  }
  change([&] { preloadTotal = loaded.size(); });
  const std::int64_t reloadCounter = imageReloadCounter;
  for (std::size_t start = 0; start < loaded.size(); start += kSunPreloadBatch) {
    if (alive.expired() || !loadStillCurrent(generation)) co_return;
    // The last batch may be short: with a batch of 8, 20 frames would go as 8, 8 and 4.
    const std::size_t end = std::min(loaded.size(), start + kSunPreloadBatch);
    std::vector<QCoro::Task<void>> batch;
    for (std::size_t i = start; i < end; ++i) {
      // A QCoro task starts running when it is created, so the batch loads side by side; awaiting
      // them all below limits how many run at once.
      batch.push_back(preloadOne(generation, loaded[i], selected.tinted, reloadCounter));
    }
    for (auto& preload : batch) co_await std::move(preload);
  }
  if (alive.expired() || !loadStillCurrent(generation)) co_return;
  change([&] {
    frames = std::move(loaded);
    // Starts at the newest frame, as the list is oldest first; the empty case has returned above,
    // so the subtraction can't wrap.
    frameIndex = frames.size() - 1;
    loadingFrames = false;
  });
  // A waiting jump leaves the time-lapse paused on the requested frame; without one it starts
  // playing.
  if (!pendingJumpTime) {
    publishShownFrameTime();
    playSunTimelapse();
  } else {
    jumpToPendingTime();
  }
}

QCoro::Task<void> LiveSunPageState::preloadOne(std::int64_t generation, SunFrame frame, bool tinted,
                                               std::int64_t reloadCounter) {
  const std::weak_ptr<int> alive = alive_;
  std::exception_ptr failure;
  try {
    co_await services_.preloadFrame(frame, tinted, reloadCounter);
  } catch (...) {
    failure = std::current_exception();
  }
  // Logging touches no member, so it can come before the alive test.
  if (failure) platform::logLine("precache sun frame failed: " + errorText(failure));
  if (alive.expired() || !loadStillCurrent(generation)) co_return;
  // A failed picture counts too, so the progress still reaches preloadTotal.
  change([&] { ++preloadedCount; });
}

QCoro::Task<void> LiveSunPageState::takeXrayFlux(std::int64_t generation, base::Duration window) {
  const std::weak_ptr<int> alive = alive_;
  std::vector<XrayFluxSample> flux = co_await services_.fetchXrayFlux(window);
  if (alive.expired() || !loadStillCurrent(generation)) co_return;
  change([&] { xrayFlux = std::move(flux); });
}

QCoro::Task<void> LiveSunPageState::takeFlares(std::int64_t generation, base::Duration window) {
  const std::weak_ptr<int> alive = alive_;
  std::vector<SolarFlare> flares = co_await services_.fetchRecentFlares(window);
  if (alive.expired() || !loadStillCurrent(generation)) co_return;
  // Classes that isFlareClassShown rejects are removed before storing, so windowFlares holds only
  // flares to be shown.
  std::erase_if(flares, [](const SolarFlare& flare) { return !isFlareClassShown(flare.flareClass); });
  change([&] { windowFlares = std::move(flares); });
}

void LiveSunPageState::playSunTimelapse() {
  if (frames.empty()) return;
  // Stopping first restarts the interval, so the shown frame gets its full time.
  stopPlayTimer();
  playing = true;
  playTimer_.start();
}

void LiveSunPageState::tick() {
  if (!isShown_() || frames.empty()) return;
  // Wraps to the oldest frame after the newest: with 60 frames, index 59 goes to 0.
  change([&] { frameIndex = (frameIndex + 1) % frames.size(); });
  publishShownFrameTime();
}

void LiveSunPageState::pauseSunTimelapse() {
  stopPlayTimer();
  playing = false;
}

void LiveSunPageState::clearSunTimelapse() {
  stopPlayTimer();
  // Makes a running load stale, so it can't put its frames back after this clearing.
  ++loadGeneration;
  change([&] {
    playing = false;
    loadingFrames = false;
    frames.clear();
    frameIndex = 0;
    preloadedCount = 0;
    preloadTotal = 0;
    xrayFlux.clear();
    windowFlares.clear();
  });
  shownSunFrameTime().setValue(std::nullopt);
}

void LiveSunPageState::pressPlayButton() {
  // Tested first because frames stays empty during a load; the press then cancels it instead of
  // starting another.
  if (loadingFrames) {
    clearSunTimelapse();
  } else if (playing) {
    pauseSunTimelapse();
  } else if (frames.empty()) {
    platform::runDetached(loadSunTimelapse());
  } else {
    playSunTimelapse();
  }
}

void LiveSunPageState::publishShownFrameTime() {
  // The index is checked as well, so a position outside the list publishes no time instead of
  // reading past the end.
  if (frames.empty() || frameIndex >= frames.size()) {
    shownSunFrameTime().setValue(std::nullopt);
  } else {
    shownSunFrameTime().setValue(frames[frameIndex].time);
  }
}

std::optional<std::size_t> LiveSunPageState::nearestFrameIndex(const base::DateTime& target) const {
  const std::optional<SunFrame> nearest = nearestSunFrame(frames, target);
  if (!nearest) return std::nullopt;
  // nearestSunFrame picks the first of equal distances; the first equal frame is that one.
  const auto found = std::find(frames.begin(), frames.end(), *nearest);
  return static_cast<std::size_t>(found - frames.begin());
}

void LiveSunPageState::jumpToPendingTime() {
  // Without frames the request is kept, for loadSunTimelapse to carry out when its frames arrive.
  if (!pendingJumpTime || frames.empty()) return;
  const std::optional<std::size_t> index = nearestFrameIndex(*pendingJumpTime);
  if (!index) return;
  stopPlayTimer();
  change([&] {
    frameIndex = *index;
    playing = false;
  });
  // Cleared once served; otherwise the next load would jump here again instead of playing.
  pendingJumpTime.reset();
  publishShownFrameTime();
}

void LiveSunPageState::syncTimelapseToPlanningTime() {
  if (!isShown_() || frames.empty() || loadingFrames) return;
  const std::optional<base::DateTime> pinned = services_.pinnedPlanningTime ? services_.pinnedPlanningTime()
                                                                            : std::nullopt;
  if (!pinned) return;
  const std::optional<std::size_t> index = nearestFrameIndex(pinned->toUtc());
  // When the nearest frame is already on screen nothing changes, so a running playback isn't
  // paused.
  if (!index || *index == frameIndex) return;
  stopPlayTimer();
  change([&] {
    frameIndex = *index;
    playing = false;
  });
  publishShownFrameTime();
}

}  // namespace orvane::weather
