#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/net/issue_log.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "weather/space_weather/core/solar_wind_card_series.h"
#include "weather/space_weather/space_weather_card_cycle.h"

namespace orvane::weather {

// How old the newest Bz or speed sample may be before the card warns.
inline constexpr base::Duration kSolarWindStaleAfter = base::Duration::hours(2);

// The state of one shown solar wind card; owned by its view. Asynchronous
// steps hold it while they wait and change nothing once it is no longer shown.
struct SolarWindCardState {
  SolarWindCardSeries series{};
  std::optional<std::string> activeProbe{};  // the spacecraft of the "Active probe" row
  bool loading = true;
  bool refreshing = false;
  std::optional<std::string> lastWindowWord{};  // window word of the last reload
  common::IssueLog issues{};
  std::optional<base::DateTime> cachedAt{};  // fetch time of data shown from the cache
  std::optional<std::string> notice{};       // the stale or empty warning
  bool expanded = false;
  SolarWindMode mode = SolarWindMode::observed;

  bool shown = false;
  std::function<void()> redraw{};
  SpaceWeatherCardTexts texts{};
  std::function<base::DateTime()> now = [] { return base::DateTime::now(); };
  platform::ListenerHandle connectivityListener{};
  platform::ListenerHandle minuteListener{};
  platform::ListenerHandle windowListener{};
};
using SolarWindCardHandle = std::shared_ptr<SolarWindCardState>;

// A new state: the remembered probe, loading, observed, nothing else yet.
// The view fills in the texts once it knows its locale.
SolarWindCardHandle newSolarWindCardState(std::function<base::DateTime()> now = [] { return base::DateTime::now(); });

// Called once when the card is first shown: follows the connectivity counter,
// then the minute counter (reloads), then solarWindWindow (reloads when the
// window word changed); restores the remembered probe; starts the first load.
void startSolarWindCard(const SolarWindCardHandle& card, SpaceWeatherCardTriggers triggers);

// Stops following the window, the minute counter and the connectivity counter,
// in this order; loads still out change nothing when they end.
void disposeSolarWindCard(const SolarWindCardHandle& card);

// One load in the card's mode; failures end in the issues, never throws.
QCoro::Task<> reloadSolarWind(SolarWindCardHandle card);

// The refresh button: clears the issues and reloads, refreshing meanwhile.
QCoro::Task<> refreshSolarWind(SolarWindCardHandle card);

// The mode toggle: a new mode closes the details, shows the remembered probe
// at once when observed, and reloads; the shown series stay meanwhile.
void selectSolarWindMode(const SolarWindCardHandle& card, SolarWindMode mode);

// Shows the remembered probe when the card is observed and has none yet.
void restoreActiveProbe(const SolarWindCardHandle& card);

// Opens or closes the details (temperature, field direction).
void toggleSolarWindDetails(const SolarWindCardHandle& card);

}  // namespace orvane::weather
