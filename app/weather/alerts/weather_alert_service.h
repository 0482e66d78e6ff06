#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "weather/alerts/core/weather_alert.h"

namespace orvane::weather {

// Preference key of the NWS public API's address (the path "/alerts/active"
// is fixed); defaults to the public service.
inline constexpr const char* kNwsApiBaseUrlKey = "weather_alerts.nws_base_url";
inline constexpr const char* kDefaultNwsApiBaseUrl = "https://api.weather.gov";

// How long a successful answer for a point is returned again without a
// request (this long exactly still counts).
inline constexpr base::Duration kAlertCacheFreshness = base::Duration::seconds(120);
// The time limit of one request.
inline constexpr std::chrono::milliseconds kAlertRequestTimeout{15000};

// The active US weather alerts of a point, from the NWS alerts API. Each
// alerts card owns one; it keeps the last successful list with its time and
// point, which a failed fetch leaves as they were, so the card can still show
// the last good list and its age. Use on the UI loop.
class WeatherAlertService {
 public:
  using Clock = std::function<base::DateTime()>;

  // `clock` gives the local time (tests move it).
  explicit WeatherAlertService(Clock clock = &base::DateTime::now);

  // The alerts in force at the point (degrees), most severe first; the
  // cached list without a request while isAlertCacheFresh holds. Fails with
  // WeatherAlertsNotCovered for a 404, and with WeatherAlertError for a
  // failed request ("Network error: ..."), another status than 200 ("NWS
  // returned 503") or an answer that cannot be read (readActiveAlerts). Only
  // a success replaces the cache; of overlapping fetches the later to
  // complete wins. The task may outlive the service.
  QCoro::Task<std::vector<WeatherAlert>> fetchActiveAlerts(double latitude, double longitude);

  // True when a list is cached for exactly this point and its success lies at
  // most kAlertCacheFreshness back (and not in the future of the clock).
  bool isAlertCacheFresh(double latitude, double longitude) const;

  // The list and the local time of the last success; none before the first.
  std::optional<std::vector<WeatherAlert>> cachedAlerts() const;
  std::optional<base::DateTime> lastSuccessAt() const;

 private:
  struct Cache {
    std::vector<WeatherAlert> alerts{};
    base::DateTime fetchedAt{};
    double latitude = 0;
    double longitude = 0;
  };
  // Shared with the fetches in flight, so that one completing after the
  // service (its card) is gone writes into memory that still exists.
  struct State {
    Clock clock;
    std::optional<Cache> cache{};
  };
  static bool isFresh(const State& state, double latitude, double longitude);
  static QCoro::Task<std::vector<WeatherAlert>> fetch(std::shared_ptr<State> state, double latitude, double longitude);

  std::shared_ptr<State> state_;
};

}  // namespace orvane::weather
