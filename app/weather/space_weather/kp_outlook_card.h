#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/date_time.h"
#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/space_weather/core/kp_forecast.h"
#include "weather/space_weather/space_weather_card_cycle.h"
#include "weather/space_weather/space_weather_card_state.h"

namespace orvane::weather {

// How old the outlook's first day may be before the card warns.
inline constexpr base::Duration kKpOutlookStaleAfter = base::Duration::days(9);

// The state of one 27-day Kp outlook card ("kp_long_term"): one Kp point per
// day at noon UTC. Its loads add to the issues, which the refresh button
// empties. Used on the UI loop.
class KpOutlookCard : public SpaceWeatherCardState {
 public:
  using Source = std::function<QCoro::Task<common::SourceResult<common::Fetched<std::vector<KpPoint>>>>()>;

  // NOAA's outlook from the SWPC host by default; `now` is the time the
  // warning is judged at.
  static std::shared_ptr<KpOutlookCard> create(SpaceWeatherCardTexts texts,
                                               std::function<base::DateTime()> now = &base::DateTime::now,
                                               Source source = defaultSource());
  static Source defaultSource();

  const std::vector<KpPoint>& days() const { return days_; }

  // Loads the outlook: a failure adds its outcome as an error; a cached
  // answer sets the saved-at time and one offline warning; a fresh answer
  // whose first day is more than 9 days old sets the stale warning; a
  // non-empty list replaces the shown days. The saved-at time and the warning
  // follow every finished load, so a failure clears both. Nothing while the
  // card is not shown.
  QCoro::Task<> load() override;

 private:
  KpOutlookCard(SpaceWeatherCardTexts texts, std::function<base::DateTime()> now, Source source);

  SpaceWeatherCardTexts texts_;
  std::function<base::DateTime()> now_;
  Source source_;
  std::vector<KpPoint> days_;
};

}  // namespace orvane::weather
