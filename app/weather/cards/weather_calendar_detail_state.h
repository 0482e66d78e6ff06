#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "common/net/source_result.h"
#include "weather/cards/core/weather_calendar_range.h"

namespace orvane::weather {

// What the calendar day's hourly weather shows: the day, the calendar's
// today and the place.
struct WeatherCalendarDetailConfig {
  base::DateTime day{};
  base::DateTime referenceDay{};
  double latitude = 0;
  double longitude = 0;
};

// The fetch behind a WeatherCalendarDetail: one fetch per configuration,
// a new one when the day's or today's local date or a coordinate changes
// (an older fetch still running is let finish, its answer dropped).
class WeatherCalendarDetailState : public std::enable_shared_from_this<WeatherCalendarDetailState> {
 public:
  using Fetch = std::function<QCoro::Task<common::SourceResult<WeatherCalendarRange>>(
      base::DateTime day, base::DateTime reference, double latitude, double longitude)>;

  // The fetch is fetchWeatherCalendarDay unless a test hands another.
  static std::shared_ptr<WeatherCalendarDetailState> create(Fetch fetch = {});

  // Starts a fetch when `config` differs from the last one (or on the first call).
  void configure(const WeatherCalendarDetailConfig& config);

  bool pending() const { return pending_; }
  // The hours of the finished fetch; none while pending or after a failure.
  const std::optional<WeatherCalendarRange>& range() const { return range_; }
  // Why the finished fetch gave no hours.
  const std::optional<common::SourceError>& error() const { return error_; }
  // How many fetches were started.
  int fetchesStarted() const { return generation_; }

  // Called when the pending flag or the result changes.
  std::function<void()> onChanged{};

 private:
  explicit WeatherCalendarDetailState(Fetch fetch);
  QCoro::Task<> run(int generation, WeatherCalendarDetailConfig config);
  bool differs(const WeatherCalendarDetailConfig& config) const;

  Fetch fetch_;
  std::optional<WeatherCalendarDetailConfig> config_{};
  int generation_ = 0;
  bool pending_ = false;
  std::optional<WeatherCalendarRange> range_{};
  std::optional<common::SourceError> error_{};
};

}  // namespace orvane::weather
