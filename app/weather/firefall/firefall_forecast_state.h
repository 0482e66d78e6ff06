#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "base/message_lookup.h"
#include "common/net/fetch_outcome.h"
#include "common/net/issue_log.h"
#include "weather/firefall/core/firefall_forecast.h"

namespace orvane::weather {

// The state behind one firefall card. The card owns it; a load holds it
// weakly, so a result that arrives after the card has gone changes nothing.
// UI thread only.
struct FirefallForecastState {
  common::IssueLog issues{};
  std::shared_ptr<const FirefallForecast> forecast{};  // the last one loaded; kept through failed loads
  std::optional<common::FetchOutcome> error{};         // why the last load failed
  std::optional<base::DateTime> forecastCachedAt{};    // the saved forecast's time when one stood in
  bool busy = false;                                   // a load runs
  // The kind the card's content shows; kept through new forecasts.
  FirefallKind selectedKind = FirefallKind::sun;
  // The card's texts for the entries a load adds to `issues`; the keys
  // themselves without it.
  base::MessageLookup messages{};
  // The card's rebuild, called after each change of the fields above.
  std::function<void()> rebuild{};

  void changed() const {
    if (rebuild) rebuild();
  }
};

}  // namespace orvane::weather
