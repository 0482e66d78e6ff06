/*
 * Runs the shared life of a card: start() hooks the counters to load(), refresh() wraps one load
 * in the refreshing flag, and dispose() clears `shown_`, which reload and refresh() check before
 * they go on.
 */
#include "weather/space_weather/space_weather_card_state.h"

#include "platform/core/async.h"

namespace orvane::weather {

QCoro::Task<> SpaceWeatherCardState::start(SpaceWeatherCardTriggers triggers) {
  shown_ = true;
  const std::weak_ptr<SpaceWeatherCardState> weak = weak_from_this();
  // Holds the state weakly, so that a followed counter does not keep a closed card alive.
  const auto reload = [weak] {
    if (const auto self = weak.lock(); self && self->shown_) platform::runDetached(self->load());
  };
  if (triggers.connectivityRestored) connectivityListener_ = triggers.connectivityRestored->addListener(reload);
  if (triggers.minuteRefresh) minuteListener_ = triggers.minuteRefresh->addListener(reload);
  co_await load();
}

void SpaceWeatherCardState::dispose() {
  shown_ = false;
  minuteListener_.remove();
  connectivityListener_.remove();
}

QCoro::Task<> SpaceWeatherCardState::refresh() {
  // Keeps the state alive until the co_await below has returned.
  const auto self = shared_from_this();
  refreshing_ = true;
  rebuild();
  if (clearsIssuesOnRefresh_) issues_.clearIssueLog();
  co_await load();
  if (!shown_) co_return;
  refreshing_ = false;
  rebuild();
}

void SpaceWeatherCardState::finishAddingLoad(std::optional<std::string> warning) {
  loading_ = false;
  warning_ = std::move(warning);
  if (warning_) issues_.addIssueWarning(*warning_);
  rebuild();
}

}  // namespace orvane::weather
