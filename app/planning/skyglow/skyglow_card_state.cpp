/*
 * Runs the loads behind the skyglow card and writes their results into its state. A load reads the
 * planning place, asks for the sky brightness if it is unknown, awaits the dome through a port,
 * and then stores either the dome or the failure. A refresh first evicts what is remembered of the
 * place and then forces a load, whose dome is also published to the shared layer state. The card
 * is held weakly across each wait, so it can be destroyed while a load runs.
 */
#include "planning/skyglow/skyglow_card_state.h"

#include <string>
#include <utility>

#include "common/context/planning_context.h"
#include "planning/milky_way/core/sky_dome_geometry.h"
#include "planning/skyglow/night_light_source.h"
#include "planning/skyglow/ports.h"
#include "planning/skyglow/skyglow_dome_source.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

// A move of the planning place below this (degrees, in latitude and in
// longitude) keeps the card's dome: the dome cells are 0.02 degrees.
// Less a billionth, so that a move of 0.02 written in decimals, which the
// subtraction of two doubles may give as 0.0199999999999996, counts.
constexpr double kReloadDistance = 0.02 - 1e-9;

// Falls back to the outcome's plain name when the card has set no message lookup.
std::string describe(const SkyglowCardState& state, common::FetchOutcome outcome) {
  return state.messages ? common::describeFetchOutcome(state.messages, outcome)
                        : std::string(common::fetchOutcomeName(outcome));
}

// An exception_ptr cannot be inspected directly, so it is rethrown here to reach its message.
void logFailure(const std::exception_ptr& failure, common::FetchOutcome outcome) {
  const std::string kind(common::fetchOutcomeName(outcome));
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    platform::logLine("[skyglow] card dome not loaded (" + kind + "): " + error.what());
  } catch (...) {
    platform::logLine("[skyglow] card dome not loaded (" + kind + ")");
  }
}

// An empty port becomes an exception, so the caller handles it like any other failed load.
QCoro::Task<SkyglowDome> loadDome(double latitude, double longitude, bool force) {
  const SkyglowDomeLoaderPort& port = skyglowDomeLoaderPort.get();
  if (!port.loadSkyglowDome) throw std::runtime_error("skyglow dome loading is not available");
  co_return co_await port.loadSkyglowDome(latitude, longitude, force);
}

void publishCurrentDome(const SkyglowDome& dome, double latitude, double longitude) {
  SkyglowLayerState& layer = SkyglowLayerState::instance();
  layer.currentDome = dome;
  layer.currentKey = skyglowPlaceKey(latitude, longitude);
  // The revision goes up last, so that whoever reacts to it finds the new dome and key already in
  // place.
  layer.revision.setValue(layer.revision.value() + 1);
}

}  // namespace

std::optional<common::GeoPoint> skyglowCardPlace() { return common::PlanningContext::instance().place().value(); }

// NightLightError needs its own handler because it carries a SourceError with an outcome;
// everything else goes to the general mapping.
common::FetchOutcome skyglowFetchOutcome(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const NightLightError& nightLights) {
    return nightLights.error().outcome();
  } catch (...) {
    return common::fetchOutcomeOfError(error);
  }
}

QCoro::Task<> loadSkyglowCard(std::weak_ptr<SkyglowCardState> state, bool force) {
  const std::optional<common::GeoPoint> place = skyglowCardPlace();
  // The strong reference ends with this if statement, before the wait below, so the load does not
  // keep the card alive.
  if (const auto shown = state.lock()) {
    if (!place) {
      shown->loading = false;
      shown->changed();
      co_return;
    }
    if (!SkyglowLayerState::instance().brightness.value()) {
      const SkyglowBrightnessRequestPort& request = skyglowBrightnessRequestPort.get();
      if (request.requestBrightness) request.requestBrightness(place->latitude, place->longitude);
    }
    // With a dome on show the flag stays as it is, and the old dome remains visible during the
    // load.
    if (!shown->dome) {
      shown->loading = true;
      shown->changed();
    }
  } else {
    co_return;
  }
  const double latitude = place->latitude, longitude = place->longitude;
  std::exception_ptr failure;
  std::optional<SkyglowDome> dome;
  try {
    dome = co_await loadDome(latitude, longitude, force);
  } catch (...) {
    // The exception is kept until the card has been locked again, so success and failure share the
    // same check and flag resets.
    failure = std::current_exception();
  }
  const std::shared_ptr<SkyglowCardState> shown = state.lock();
  if (!shown) co_return;
  shown->loading = false;
  shown->refreshing = false;
  // The earlier dome, its place and its time are left untouched here, so the card can go on
  // showing them beside the failure.
  if (failure) {
    const common::FetchOutcome outcome = skyglowFetchOutcome(failure);
    logFailure(failure, outcome);
    shown->failure = outcome;
    shown->changed();
    shown->issues.addIssueError(describe(*shown, outcome));
    co_return;
  }
  shown->dome = *dome;
  shown->failure.reset();
  shown->loadedAt = base::DateTime::now();
  // These are the coordinates the dome was requested for, not the place at this moment, which may
  // have changed during the wait.
  shown->loadedLatitude = latitude;
  shown->loadedLongitude = longitude;
  shown->changed();
  if (force) publishCurrentDome(*dome, latitude, longitude);
  shown->issues.clearIssueLog();
}

QCoro::Task<> refreshSkyglowCard(std::weak_ptr<SkyglowCardState> state) {
  const std::optional<common::GeoPoint> place = skyglowCardPlace();
  // Not held over the load: a card removed meanwhile must go.
  if (const std::shared_ptr<SkyglowCardState> shown = state.lock()) {
    // Without a place this must be false, because loadSkyglowCard then returns early without
    // resetting it.
    shown->refreshing = place.has_value();
    shown->changed();
  } else {
    co_return;
  }
  if (place) evictSkyglowPlace(place->latitude, place->longitude);
  co_await loadSkyglowCard(std::move(state), place.has_value());
}

// The loaded coordinates stay NaN until a load succeeds, so after a failed first load any call
// counts as a move and tries again. From latitude 50.00, 50.01 keeps the dome and 50.03 reloads
// it. Longitudes are compared without wrapping: 179.99 to -179.99 is a difference of 359.98 and
// reloads.
bool skyglowCardMoved(const SkyglowCardState& state, double latitude, double longitude) {
  // A NaN difference (nothing loaded yet) fails both comparisons: moved.
  return !(std::abs(latitude - state.loadedLatitude) < kReloadDistance) ||
         !(std::abs(longitude - state.loadedLongitude) < kReloadDistance);
}

void onObserverMoved(const std::shared_ptr<SkyglowCardState>& state) {
  const std::optional<common::GeoPoint> place = skyglowCardPlace();
  if (!place || !skyglowCardMoved(*state, place->latitude, place->longitude)) return;
  // The shared pointer is passed on as a weak one, so the detached load does not extend the card's
  // life.
  platform::runDetached(loadSkyglowCard(state, false));
}

bool isCleanDome(const SkyglowDome& dome) {
  return isCleanSky(dome, skyglowLevel(SkyglowLayerState::instance().brightness.value()));
}

}  // namespace orvane::planning
