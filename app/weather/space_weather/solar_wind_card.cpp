/*
 * Runs the life of a solar wind card. The counters, a window change, a mode toggle and the refresh
 * button all lead to reloadSolarWind, which fetches field and plasma, fills gaps, and writes
 * series, issues and notice into the shared card state. The shown flag ties this together:
 * startSolarWindCard sets it, disposeSolarWindCard clears it, and a load checks it after waiting,
 * before it writes results.
 */
#include "weather/space_weather/solar_wind_card.h"

#include <utility>

#include "common/widgets/cards/card_elements.h"
#include "platform/core/async.h"
#include "weather/space_weather/active_probe.h"
#include "weather/space_weather/core/solar_wind_window.h"
#include "weather/space_weather/solar_wind_source.h"
#include "weather/space_weather/solar_wind_window_state.h"

namespace orvane::weather {
namespace {

constexpr const char* kFeedSource = "NOAA";

// The view may not have set its callback, and calling an empty std::function would throw.
void redraw(SolarWindCardState& card) {
  if (card.redraw) card.redraw();
}

// One record of a load, with its fetch time and cache flag.
template <typename Record>
struct LoadedRecord {
  std::optional<Record> record{};
  std::optional<common::FetchOutcome> outcome{};
  std::optional<base::DateTime> fetchedAt{};
  bool fromCache = false;
};

// Flattens an answer: a failure keeps only its outcome, so it has no record and does not count as
// cached; a success has no outcome, which later steps read as the sign that it worked.
template <typename Record>
LoadedRecord<Record> loaded(common::SourceResult<common::Fetched<Record>> result) {
  if (!result) return {.outcome = result.error().outcome()};
  return {std::move(result->value), std::nullopt, result->fetchedAt, result->fromCache};
}

// The card may be gone or hidden by now; otherwise the strong handle passed on keeps it alive
// during the load.
void reloadDetached(const std::weak_ptr<SolarWindCardState>& weak) {
  if (const auto card = weak.lock(); card && card->shown) platform::runDetached(reloadSolarWind(card));
}

std::optional<std::string> noticeFor(const SolarWindCardState& card, bool anyFailed,
                                     const std::optional<SolarWindPlasma>& plasma) {
  switch (solarWindFeedState(card.mode, anyFailed, card.series, plasma)) {
    case SolarWindFeedState::fine:
      return std::nullopt;
    case SolarWindFeedState::empty:
      return card.texts.empty(kFeedSource);
    case SolarWindFeedState::checkAge:
      break;
  }
  // Only checkAge gets here. With the 2-hour limit, a newest sample from 3 hours ago gives the
  // stale text, one from 1 hour ago no notice.
  const auto age =
      common::elapsedTextIfOlder(solarWindNewestTime(card.series), kSolarWindStaleAfter, card.texts.localeName, card.now());
  if (!age) return std::nullopt;
  return card.texts.stale(kFeedSource, *age);
}

}  // namespace

SolarWindCardHandle newSolarWindCardState(std::function<base::DateTime()> now) {
  auto card = std::make_shared<SolarWindCardState>();
  card->activeProbe = loadActiveProbe();
  card->now = std::move(now);
  return card;
}

void startSolarWindCard(const SolarWindCardHandle& card, SpaceWeatherCardTriggers triggers) {
  // Set before the rest, because restoreActiveProbe and reloadSolarWind do nothing while the card
  // is not shown.
  card->shown = true;
  // The listeners capture a weak pointer, so that a subscription alone does not keep the card
  // alive.
  const std::weak_ptr<SolarWindCardState> weak = card;
  if (triggers.connectivityRestored) {
    card->connectivityListener = triggers.connectivityRestored->addListener([weak] { reloadDetached(weak); });
  }
  if (triggers.minuteRefresh) card->minuteListener = triggers.minuteRefresh->addListener([weak] { reloadDetached(weak); });
  card->windowListener = solarWindWindow().addListener([weak] {
    const auto self = weak.lock();
    if (!self || !self->shown) return;
    if (self->lastWindowWord == solarWindWindowWord(solarWindWindow().value())) return;
    platform::runDetached(reloadSolarWind(self));
  });
  restoreActiveProbe(card);
  platform::runDetached(reloadSolarWind(card));
}

void disposeSolarWindCard(const SolarWindCardHandle& card) {
  card->shown = false;
  card->windowListener.remove();
  card->minuteListener.remove();
  card->connectivityListener.remove();
}

QCoro::Task<> reloadSolarWind(SolarWindCardHandle card) {
  if (!card->shown) co_return;
  const base::Duration window = solarWindWindow().value();
  // Recorded before the first wait, so that the window listener compares with the load already
  // under way and starts no second one for the same word.
  card->lastWindowWord = solarWindWindowWord(window);
  card->loading = true;
  redraw(*card);

  // The mode is read once: a toggle during the wait starts a load of its own.
  const SolarWindMode mode = card->mode;
  LoadedRecord<SolarWindMag> field;
  LoadedRecord<SolarWindPlasma> plasma;
  if (mode == SolarWindMode::propagated) {
    common::SourceResult<common::Fetched<PropagatedSolarWind>> propagated = co_await fetchPropagatedSolarWind(window);
    if (!card->shown) co_return;
    if (propagated) {
      field = {std::move(propagated->value.mag), std::nullopt, propagated->fetchedAt, propagated->fromCache};
      plasma = {std::move(propagated->value.plasma), std::nullopt, propagated->fetchedAt, propagated->fromCache};
    } else {
      field.outcome = plasma.outcome = propagated.error().outcome();
    }
  } else {
    auto magTask = fetchSolarWindMag(window);
    auto plasmaTask = fetchSolarWindPlasma(window);
    field = loaded(co_await std::move(magTask));
    plasma = loaded(co_await std::move(plasmaTask));
    if (!card->shown) co_return;
  }

  // The propagated product often carries no plasma, and a short window's
  // product can be empty: the measured day fills in.
  if (plasma.outcome || isPlasmaEmpty(plasma.record)) {
    // This also follows a failed propagated fetch and overwrites its plasma outcome: if the
    // measured day arrives, only the field failure is reported; if not, two errors are.
    plasma = loaded(co_await fetchSolarWindPlasma(base::Duration::days(1)));
    if (!card->shown) co_return;
  }

  if (field.outcome) card->issues.addIssueError(card->texts.outcome(*field.outcome));
  if (plasma.outcome) card->issues.addIssueError(card->texts.outcome(*plasma.outcome));

  const bool fromCache = field.fromCache || plasma.fromCache;
  // The field's time wins when both are cached. A fresh field with plasma cached at 10:00 gives
  // 10:00; two fresh records give none.
  card->cachedAt = !fromCache ? std::nullopt : field.fromCache ? field.fetchedAt : plasma.fetchedAt;
  if (fromCache) card->issues.addIssueWarning(card->texts.outcome(common::FetchOutcome::offline));

  std::optional<std::string> source;
  if (mode == SolarWindMode::observed) {
    if (field.record) source = field.record->source;
  } else if (plasma.record) {
    source = plasma.record->source;
  }
  if (source && !source->empty()) storeActiveProbe(*source);

  // Must come before noticeFor, which judges the age from card->series.
  applySolarWindRecords(card->series, field.record, plasma.record);
  // A propagated load may store a probe name above, but it leaves the shown one alone.
  if (mode == SolarWindMode::observed && source && !source->empty()) card->activeProbe = source;
  card->loading = false;
  // The load's own mode and the card's present mode must both be observed, so a load overtaken by
  // a toggle to propagated leaves no notice.
  card->notice = mode == SolarWindMode::observed && card->mode == SolarWindMode::observed
                     ? noticeFor(*card, field.outcome || plasma.outcome, plasma.record)
                     : std::nullopt;
  redraw(*card);
  if (card->notice) card->issues.addIssueWarning(*card->notice);
}

QCoro::Task<> refreshSolarWind(SolarWindCardHandle card) {
  card->refreshing = true;
  redraw(*card);
  // Emptied before the load, since reloadSolarWind only adds issues; clearing afterwards would
  // drop the new ones.
  card->issues.clearIssueLog();
  co_await reloadSolarWind(card);
  if (!card->shown) co_return;
  card->refreshing = false;
  redraw(*card);
}

void selectSolarWindMode(const SolarWindCardHandle& card, SolarWindMode mode) {
  if (mode == card->mode) return;
  card->mode = mode;
  card->expanded = false;
  // Read before the redraw, so that the first picture in observed mode can already show the name.
  if (mode == SolarWindMode::observed && !card->activeProbe) card->activeProbe = loadActiveProbe();
  redraw(*card);
  if (mode == SolarWindMode::observed) restoreActiveProbe(card);
  platform::runDetached(reloadSolarWind(card));
}

void restoreActiveProbe(const SolarWindCardHandle& card) {
  if (!card->shown || card->activeProbe || card->mode != SolarWindMode::observed) return;
  std::optional<std::string> name = loadActiveProbe();
  if (!name) return;
  card->activeProbe = std::move(name);
  redraw(*card);
}

void toggleSolarWindDetails(const SolarWindCardHandle& card) {
  card->expanded = !card->expanded;
  redraw(*card);
}

}  // namespace orvane::weather
