// The Sun page state's refresh, its region fetch and its jumps to a moment.
#include <QTimer>
#include <algorithm>

#include "platform/core/async.h"
#include "weather/cards/image_bytes_cache.h"
#include "weather/sun_imagery/live_sun_page_state.h"
#include "weather/sun_imagery/sun_page_notifiers.h"

namespace orvane::weather {

// Gives -1 when no channel has the code; a channel without a code compares unequal and is passed
// over.
int defaultSdoChannelIndex(const std::vector<SunImageryChannel>& channels) {
  const auto found = std::find_if(channels.begin(), channels.end(),
                                  [](const SunImageryChannel& channel) { return channel.sdoCode == "0193"; });
  return found == channels.end() ? -1 : static_cast<int>(found - channels.begin());
}

QCoro::Task<void> LiveSunPageState::loadActiveRegions() {
  if (!services_.fetchRegions) co_return;
  const std::weak_ptr<int> alive = alive_;
  common::SourceResult<common::Fetched<std::vector<ActiveRegion>>> result = co_await services_.fetchRegions();
  if (alive.expired() || !isShown_()) co_return;
  // The error is read only on failure, as a successful result holds none.
  const std::optional<common::FetchOutcome> outcome =
      result ? std::nullopt : std::optional<common::FetchOutcome>(result.error().outcome());
  change([&] {
    // A failed fetch empties the list, so regions of an earlier fetch don't stand beside the new
    // error.
    regions = result ? std::move(result->value) : std::vector<ActiveRegion>{};
    regionsError = outcome;
    refreshing = false;
  });
  reportSunFetchError(outcome);
  if (result) {
    noteCachedSunData(result->fromCache, result->fetchedAt);
  } else {
    noteCachedSunData(false, std::nullopt);
  }
}

QCoro::Task<void> LiveSunPageState::refreshLiveSunData() {
  // A call during a running refresh does nothing; loadActiveRegions drops the flag when it stores
  // its result.
  if (refreshing) co_return;
  issueLog.clearIssueLog();
  change([&] {
    refreshing = true;
    savedDataTime.reset();
  });
  // Besides clearing the frames, this raises loadGeneration, so a time-lapse still loading gives
  // up at its next check.
  clearSunTimelapse();
  clearSunImageCache();
  if (!isShown_()) co_return;
  change([&] {
    // The counter is part of each frame's image source, so later loads ask under a new number.
    ++imageReloadCounter;
    summary.reset();
  });
  if (services_.fetchSummary) platform::runDetached(fetchSummary());
  refreshGongLiveFrame(true);
  co_await loadActiveRegions();
}

// Shows a moment in one of two ways: as a single frame when it is older than the longest window,
// otherwise as a time-lapse stopped at the nearest frame.
void LiveSunPageState::showSunAt(base::DateTime moment) {
  const bool planningContext = services_.planningContextExists && services_.planningContextExists();
  if (isShown_() && planningContext && services_.setPlanningTime) services_.setPlanningTime(moment.toLocal());
  const base::Duration age = services_.now().difference(moment);
  const auto& choices = sunTimeWindowChoices();
  // This return also guarantees that the search below finds a choice; an age of exactly 7 days
  // still goes on to it.
  if (age > choices.back()) {
    platform::runDetached(loadSunMomentFrame(moment));
    return;
  }
  const base::Duration current = sunTimeWindow().value();
  base::Duration window = current;
  // The window is only ever widened: with 1 day set, an age of 30 hours gives 2 days, while an age
  // of 5 hours keeps 1 day.
  if (window < age) {
    window = *std::find_if(choices.begin(), choices.end(), [&](const base::Duration& choice) { return choice >= age; });
  }
  int index = channelIndex;
  const std::optional<std::string>& code = channel().sdoCode;
  // A code such as "0193" keeps the channel; "HMIIC" or no code moves to the 0193 channel, or
  // stays put when the list has none.
  if (!(code && code->starts_with('0'))) {
    const int fallback = defaultSdoChannelIndex(services_.channels);
    if (fallback >= 0) index = fallback;
  }
  // Set before any load starts, because loadSunTimelapse reads it at its end to jump instead of
  // play.
  pendingJumpTime = moment.toUtc();
  if (window != current) {
    // The channel changes before the window, so that a reload started by the listener uses the new
    // one.
    change([&] { channelIndex = index; });
    sunTimeWindow().setValue(window);  // the window listener reloads a time-lapse shown or loading
  } else if (index == channelIndex && !frames.empty() && !loadingFrames) {
    jumpToPendingTime();
  } else {
    change([&] { channelIndex = index; });
    platform::runDetached(loadSunTimelapse());
  }
}

void LiveSunPageState::listenToJumpRequests() {
  const std::weak_ptr<int> alive = alive_;
  auto handle = [this, alive] {
    const std::optional<base::DateTime> requested = sunJumpRequest().value();
    if (!requested || !isShown_()) return;
    showSunAt(*requested);
    // Released after this event so that the same time asked again notifies again.
    QTimer::singleShot(0, [requested] {
      // A newer request may have replaced this one before the timer fires, so only the same value
      // is cleared.
      if (sunJumpRequest().value() == requested) sunJumpRequest().setValue(std::nullopt);
    });
  };
  jumpListener_ = sunJumpRequest().addListener(handle);
  // A request made before the page opened would otherwise wait for ever: the
  // notifier holds it and only notifies on a change.
  handle();
}

}  // namespace orvane::weather
