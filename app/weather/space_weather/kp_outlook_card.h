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
#include "weather/space_weather/core/kp_forecast.h"
#include "weather/space_weather/space_weather_card_cycle.h"

namespace orvane::weather {

// How old the outlook's first day may be before the card warns.
inline constexpr base::Duration kKpOutlookStaleAfter = base::Duration::days(9);

// The state of one 27-day Kp outlook card ("kp_long_term"): one Kp point per
// day at noon UTC. Made with the card and dropped with it; a load that ends
// once the card is no longer shown changes nothing. Used on the UI loop.
struct KpOutlookCard {
  using Source = std::function<QCoro::Task<common::FetchResult<std::vector<KpPoint>>>()>;

  // NOAA's outlook from the SWPC host; `now` is the time the warning is
  // judged at.
  explicit KpOutlookCard(SpaceWeatherCardTexts texts, std::function<base::DateTime()> now = &base::DateTime::now,
                         Source source = defaultSource());
  static Source defaultSource();

  std::vector<KpPoint> days{};
  bool loading = true;
  bool refreshing = false;
  common::IssueLog issues{};
  std::optional<base::DateTime> savedAt{};
  std::optional<std::string> warning{};
  bool shown = false;

  SpaceWeatherCardTexts texts;
  std::function<base::DateTime()> now;
  Source source;
  // Redraws the card after a change.
  std::function<void()> redraw{};
  platform::ListenerHandle connectivityListener{};

  void changed() const {
    if (redraw) redraw();
  }
};

// Loads the outlook: a failure adds its outcome as an error; a cached answer
// sets the saved-at time and one offline warning; a fresh answer whose first
// day is more than 9 days old sets the stale warning; a non-empty list
// replaces the shown days. The saved-at time and the warning follow every
// finished load, so a failure clears both. Nothing while the card is not
// shown. Never throws.
QCoro::Task<> loadKpOutlookCard(std::shared_ptr<KpOutlookCard> card);

// The refresh button: refreshing while the issues are cleared and one load
// runs.
QCoro::Task<> refreshKpOutlookCard(std::shared_ptr<KpOutlookCard> card);

// The card is first shown: follows `connectivityRestored` (loading again on
// each change while shown), then loads.
QCoro::Task<> startKpOutlookCard(std::shared_ptr<KpOutlookCard> card, platform::ValueNotifier<int>& connectivityRestored);

// The card leaves: stops following the counter.
void disposeKpOutlookCard(KpOutlookCard& card);

}  // namespace orvane::weather
