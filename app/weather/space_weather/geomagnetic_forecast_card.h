#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/net/cached_fetch.h"
#include "common/net/issue_log.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "weather/space_weather/core/geomagnetic_forecast.h"
#include "weather/space_weather/core/kp_forecast.h"
#include "weather/space_weather/space_weather_card_cycle.h"

namespace orvane::weather {

// How fresh the geomagnetic forecast card's products must be before it warns:
// the last observed Kp value 9 hours, the 3-day forecast's issue 36 hours.
inline constexpr base::Duration kKpObservedStaleAfter = base::Duration::hours(9);
inline constexpr base::Duration kGeomagneticForecastStaleAfter = base::Duration::hours(36);

// The state of one geomagnetic forecast card ("kp_forecast"): the Kp values
// of the bar chart and the storm probabilities of the next three days, which
// are loaded together. Made with the card and dropped with it; a load that
// ends once the card is no longer shown changes nothing. Used on the UI loop.
struct GeomagneticForecastCard {
  // Where the two products come from (tests and the card pass their own).
  struct Sources {
    std::function<QCoro::Task<common::FetchResult<std::vector<KpPoint>>>()> kp{};
    std::function<QCoro::Task<common::FetchResult<GeomagneticForecast>>()> forecast{};
  };

  // The NOAA products of the SWPC host; `now` is the time the warnings are
  // judged at.
  explicit GeomagneticForecastCard(SpaceWeatherCardTexts texts, std::function<base::DateTime()> now = &base::DateTime::now,
                                   Sources sources = defaultSources());
  static Sources defaultSources();

  std::vector<KpPoint> kpPoints{};
  std::optional<GeomagneticForecast> forecast{};
  bool loading = true;
  bool refreshing = false;
  common::IssueLog issues{};
  std::optional<base::DateTime> savedAt{};
  std::optional<std::string> warning{};
  bool shown = false;

  SpaceWeatherCardTexts texts;
  std::function<base::DateTime()> now;
  Sources sources;
  // Redraws the card after a change.
  std::function<void()> redraw{};
  platform::ListenerHandle connectivityListener{};

  void changed() const {
    if (redraw) redraw();
  }
};

// Loads both products at once and applies them together: each failure adds
// its outcome as an error (Kp first); a cached answer sets the saved-at time
// (the Kp answer's fetch time first) and one offline warning; fresh answers
// are checked for staleness (and a Kp list without observed values for
// emptiness); a new non-empty list or a new forecast replaces the shown one.
// Nothing while the card is not shown. Never throws.
QCoro::Task<> loadGeomagneticForecastCard(std::shared_ptr<GeomagneticForecastCard> card);

// The refresh button: refreshing while the issues are cleared and one load
// runs.
QCoro::Task<> refreshGeomagneticForecastCard(std::shared_ptr<GeomagneticForecastCard> card);

// The card is first shown: follows `connectivityRestored` (loading again on
// each change while shown), then loads.
QCoro::Task<> startGeomagneticForecastCard(std::shared_ptr<GeomagneticForecastCard> card,
                                           platform::ValueNotifier<int>& connectivityRestored);

// The card leaves: stops following the counter; loads still out change
// nothing.
void disposeGeomagneticForecastCard(GeomagneticForecastCard& card);

}  // namespace orvane::weather
