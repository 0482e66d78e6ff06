/*
 * Keeps the state of one asynchronous weather fetch for a view. configure compares the new
 * configuration with the last one, clears the old result, reports the change and starts run, which
 * stores a range or an error and reports again. The generation number ties each run to the
 * configuration that started it, so only the latest may write its result. A run holds the state
 * weakly while it waits and does not keep it alive.
 */
#include "weather/cards/weather_calendar_detail_state.h"

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "weather/cards/weather_calendar_fetch.h"

namespace orvane::weather {
namespace {

bool sameLocalDate(const base::DateTime& a, const base::DateTime& b) {
  const base::DateTime x = a.toLocal();
  const base::DateTime y = b.toLocal();
  return x.year() == y.year() && x.month() == y.month() && x.day() == y.day();
}

}  // namespace

std::shared_ptr<WeatherCalendarDetailState> WeatherCalendarDetailState::create(Fetch fetch) {
  if (!fetch) fetch = fetchWeatherCalendarDay;
  // The state has to be owned by a shared_ptr, because run calls weak_from_this; make_shared
  // cannot reach the private constructor.
  return std::shared_ptr<WeatherCalendarDetailState>(new WeatherCalendarDetailState(std::move(fetch)));
}

WeatherCalendarDetailState::WeatherCalendarDetailState(Fetch fetch) : fetch_(std::move(fetch)) {}

bool WeatherCalendarDetailState::differs(const WeatherCalendarDetailConfig& config) const {
  if (!config_) return true;
  return !sameLocalDate(config.day, config_->day) || !sameLocalDate(config.referenceDay, config_->referenceDay) ||
         config.latitude != config_->latitude || config.longitude != config_->longitude;
}

void WeatherCalendarDetailState::configure(const WeatherCalendarDetailConfig& config) {
  // The same dates and place keep the current result and send no notification, even if the time of
  // day differs.
  if (!differs(config)) {
    config_ = config;
    return;
  }
  config_ = config;
  ++generation_;
  pending_ = true;
  range_.reset();
  error_.reset();
  if (onChanged) onChanged();
  platform::runDetached(run(generation_, config));
}

QCoro::Task<> WeatherCalendarDetailState::run(int generation, WeatherCalendarDetailConfig config) {
  std::weak_ptr<WeatherCalendarDetailState> weak = weak_from_this();
  // Copied into the coroutine, since the state and its fetch_ may be gone before the answer
  // arrives. The configuration is passed by value for the same reason.
  const Fetch fetch = fetch_;
  common::SourceResult<WeatherCalendarRange> result =
      co_await fetch(config.day, config.referenceDay, config.latitude, config.longitude);
  const auto self = weak.lock();
  // If configure has raised the generation to 2 while run 1 was waiting, run 1 ends here and
  // leaves the pending flag to run 2.
  if (!self || generation != self->generation_) co_return;
  self->pending_ = false;
  if (result) {
    self->range_ = std::move(result).value();
  } else {
    platform::logLine("[weather_cal] " + result.error().text());
    self->error_ = result.error();
  }
  if (self->onChanged) self->onChanged();
}

}  // namespace orvane::weather
