#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/space_weather/core/geomagnetic_forecast.h"
#include "weather/space_weather/core/kp_forecast.h"
#include "weather/space_weather/space_weather_card_cycle.h"
#include "weather/space_weather/space_weather_card_state.h"

namespace orvane::weather {

// How fresh the geomagnetic forecast card's products must be before it warns:
// the last observed Kp value 9 hours, the 3-day forecast's issue 36 hours.
inline constexpr base::Duration kKpObservedStaleAfter = base::Duration::hours(9);
inline constexpr base::Duration kGeomagneticForecastStaleAfter = base::Duration::hours(36);

// The state of one geomagnetic forecast card ("kp_forecast"): the Kp values
// of the bar chart and the storm probabilities of the next three days, which
// are loaded together. Its loads add to the issues, which the refresh button
// empties. Used on the UI loop.
class GeomagneticForecastCard : public SpaceWeatherCardState {
 public:
  // Where the two products come from (tests and the card pass their own).
  struct Sources {
    std::function<QCoro::Task<common::SourceResult<common::Fetched<std::vector<KpPoint>>>>()> kp{};
    std::function<QCoro::Task<common::SourceResult<common::Fetched<GeomagneticForecast>>>()> forecast{};
  };

  // The NOAA products of the SWPC host by default; `now` is the time the
  // warnings are judged at.
  static std::shared_ptr<GeomagneticForecastCard> create(SpaceWeatherCardTexts texts,
                                                         std::function<base::DateTime()> now = &base::DateTime::now,
                                                         Sources sources = defaultSources());
  static Sources defaultSources();

  const std::vector<KpPoint>& kpPoints() const { return kpPoints_; }
  const std::optional<GeomagneticForecast>& forecast() const { return forecast_; }

  // Loads both products at once and applies them together: each failure
  // adds its outcome as an error (Kp first); a cached answer sets the
  // saved-at time (the Kp answer's fetch time first) and one offline warning;
  // fresh answers are checked for staleness (and a Kp list without observed
  // values for emptiness), their warnings joined on one line each; a new
  // non-empty list or a new forecast replaces the shown one. Nothing while
  // the card is not shown.
  QCoro::Task<> load() override;

 private:
  GeomagneticForecastCard(SpaceWeatherCardTexts texts, std::function<base::DateTime()> now, Sources sources);

  SpaceWeatherCardTexts texts_;
  std::function<base::DateTime()> now_;
  Sources sources_;
  std::vector<KpPoint> kpPoints_;
  std::optional<GeomagneticForecast> forecast_;
};

}  // namespace orvane::weather
