/*
 * Keeps the passes found by an asynchronous search and derives from them the list that passes the
 * height, time and brightness filters. A place change, a clock tick or a new magnitude limit only
 * filters the held passes again, while a changed satellite selection or a restored network runs
 * the search. Overlapping searches are told apart by a counter, so the latest one started decides
 * the result.
 */
#include "aerospace/station_transits/station_pass_card_state.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "aerospace/satellites/selected_satellites.h"
#include "common/context/live_clock_tick.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/state/card_loading.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"

namespace orvane::aerospace {

StationPassCardSources StationPassCardSources::app() {
  return {.observerLocation = {&common::LocationService::instance(), &common::PlanningContext::instance().place()},
          .clockTick = &common::liveClockTick(),
          .selectedSatellites = &SelectedSatellites::instance(),
          .connectivityRestored = &map::networkRestoredSignal()};
}

namespace {
constexpr const char* kMagnitudeKey = "station_passes_magnitude";
}  // namespace

StationPassCardState::StationPassCardState(StationPassCardSources sources) {
  // A stored NaN must not get in: every comparison with it is false, so no pass would ever be
  // dropped for brightness.
  if (const auto stored = platform::Preferences::instance().getDouble(kMagnitudeKey); stored && std::isfinite(*stored)) {
    maxMagnitude = *stored;
  }
  // The handles are kept because the subscriptions last only as long as they do; dispose ends them
  // by clearing the vector.
  auto follow = [this](platform::Listenable* source, std::function<void()> handler) {
    if (source) subscriptions_.push_back(source->addListener(std::move(handler)));
  };
  for (platform::Listenable* source : sources.observerLocation) follow(source, [this] { recompute(); });
  follow(sources.clockTick, [this] { recompute(); });
  follow(sources.selectedSatellites, [this] { platform::runDetached(refresh()); });
  follow(sources.connectivityRestored, [this] { platform::runDetached(refresh()); });
}

StationPassCardState::~StationPassCardState() { dispose(); }

void StationPassCardState::setStationPassMagnitudeLimit(double magnitude) {
  platform::Preferences::instance().setDouble(kMagnitudeKey, magnitude);
  maxMagnitude = magnitude;
  recompute();
}

void StationPassCardState::dispose() { subscriptions_.clear(); }

void StationPassCardState::recompute() {
  // No search result gives no filtered list, which differs from an empty one: passes are held but
  // none got through.
  if (!passes) {
    filteredPasses.reset();
  } else {
    std::vector<StationPass> kept;
    // Larger magnitudes are fainter, so with the limit at 4 a night pass of 4.5 is dropped and one
    // of exactly 4 is kept.
    for (const StationPass& pass : *passes) {
      const VisiblePassSummary& s = pass.visibleSummary;
      const auto band = passAltitudeBandOf(s.peakElevation);
      if (!band || !altitudeFilter.contains(*band)) continue;
      if (!timeFilter.contains(s.timeOfDay)) continue;
      // A daylight pass is listed for tracking whatever its brightness.
      if (s.timeOfDay != PassTimeOfDay::daytime && s.brightestMagnitude > maxMagnitude) continue;
      kept.push_back(pass);
    }
    filteredPasses = std::move(kept);
  }
  notify();
}

QCoro::Task<> StationPassCardState::refresh() {
  // If a second call raises the counter from 1 to 2 during the first one's wait, the first finds 1
  // against 2 and leaves without touching passes or flags.
  const int generation = ++generation_;
  const auto search = stationPassSearchPort.get().searchPasses;
  if (!search) {
    issues.addIssueWarning("Station passes: pass search not available");
    loading = refreshing = false;
    passes.reset();
    recompute();
    co_return;
  }
  // Set only while there is nothing to show; a repeated search keeps the old passes and sets
  // refreshing alone.
  loading = !passes.has_value();
  refreshing = true;
  notify();
  StationPassSearchRequest request{.satellites = SelectedSatellites::instance().satellites(),
                                   .latitude = common::currentLatitude(),
                                   .longitude = common::currentLongitude(),
                                   .start = base::DateTime::now(),
                                   .days = days};
  selectedSatellites = request.satellites;
  std::optional<std::vector<StationPass>> found;
  try {
    found = co_await search(std::move(request));
  } catch (const std::exception& error) {
    platform::logLine(std::string("Station passes: search failed: ") + error.what());
    issues.addIssueError(std::string("Station passes: ") + error.what());
  }
  // A newer refresh owns the result.
  if (generation != generation_) co_return;
  // An empty result is still a success and replaces the passes; after an exception the old ones
  // stay and the error remains logged.
  if (found) {
    passes = std::move(*found);
    issues.clearIssueLog();
  }
  common::endLoading(*this);
}

platform::ListenerHandle StationPassCardState::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

void StationPassCardState::notify() { listeners_.notify(); }

}  // namespace orvane::aerospace
