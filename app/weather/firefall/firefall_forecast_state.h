#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "common/net/fetch_outcome.h"
#include "common/net/issue_log.h"

namespace orvane::weather {

// The parsed forecast of Horsetail Fall's firefall; its days, verdicts and
// body view come with the forecast's scoring (FirefallForecastPort).
struct FirefallForecast;

// The state behind one firefall card. The card owns it; a load holds it
// weakly, so a result that arrives after the card has gone changes nothing.
// UI thread only.
struct FirefallForecastState {
  common::IssueLog issues{};
  std::shared_ptr<const FirefallForecast> forecast{};  // the last one loaded; kept through failed loads
  std::optional<common::FetchOutcome> error{};         // why the last load failed
  std::optional<base::DateTime> forecastCachedAt{};    // the saved forecast's time when one stood in
  bool busy = false;                                   // a load runs
  // The card's rebuild, called after each change of the fields above.
  std::function<void()> rebuild{};

  void changed() const {
    if (rebuild) rebuild();
  }
};

}  // namespace orvane::weather
