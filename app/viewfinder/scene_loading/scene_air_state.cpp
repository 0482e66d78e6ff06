/*
 * Keeps the air state behind the sky's refraction in step with the planning time, the place and
 * the eye altitude of the loaded scene. A refresh makes two keys: the request key stops a repeat
 * of the last request, and the base key tells whether the hourly weather in hand still serves or
 * must be fetched. Each refresh that passes the keys takes a new generation, so the late answer of
 * an older fetch is dropped. The hours then go through applyAirState, which changes the page's
 * state only when the air differs enough.
 */
#include "viewfinder/scene_loading/scene_air_state.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/scene_preview_builder.h"
#include "viewfinder/scene_loading/ports.h"
#include "viewfinder/scene_loading/scene_load_host.h"

namespace orvane::viewfinder {
namespace {

base::WallClock displayWallClock(const base::DateTime& t) { return platform::toSelectedTimeZone(t).wallClock(); }

// Until the page has presented its first scene the sky is hidden behind the
// loading terrain; other backgrounds and the sky alone show it at once.
bool skyShown(const ViewfinderPageState& state) {
  return state.skyOnly() || state.background != ViewfinderBackground::synthetic || state.sceneShownOnce;
}

// A port function that is not set gives no hours, which is a normal answer and not a failure. Only
// the archive is asked for a date.
QCoro::Task<std::vector<AirWeatherHour>> fetchAirWeather(AirWeatherSource source, base::WallClock planning,
                                                         common::GeoPoint origin) {
  const SceneAirWeatherPort& port = sceneAirWeatherPort.get();
  if (source == AirWeatherSource::archive) {
    if (!port.archiveHours) co_return std::vector<AirWeatherHour>{};
    co_return co_await port.archiveHours(planning, origin.latitude, origin.longitude);
  }
  if (!port.forecastHours) co_return std::vector<AirWeatherHour>{};
  co_return co_await port.forecastHours(origin.latitude, origin.longitude);
}

}  // namespace

QCoro::Task<> refreshAirState(SceneLoadHost& host, std::weak_ptr<const void> alive) {
  ViewfinderPageState& state = host.loadState();
  if (!state.mounted || !state.scene || !state.sceneLocation || !skyShown(state)) co_return;
  const common::GeoPoint origin = *state.sceneLocation;
  // Only both coordinates at 0 end the refresh; a place on the equator at another longitude goes
  // on.
  if (origin.latitude == 0 && origin.longitude == 0) co_return;

  const base::WallClock planning = displayWallClock(common::context::PlanningContext::instance().currentPlanningTime());
  const AirWeatherSource source = airWeatherSourceFor(planning, displayWallClock(base::DateTime::now()));
  const std::string baseKey = airBaseKey(source, origin.latitude, origin.longitude, planning);
  // Adds the eye altitude to the base key, so a change of altitude alone asks for a new air state
  // without a new fetch.
  const std::string requestKey = airRequestKey(baseKey, planning, state.scene->eyeAltitude);
  if (requestKey == state.airRequestKey) co_return;
  // Noted before the wait, so a second call with the same key during the fetch returns at once.
  state.airRequestKey = requestKey;
  if (state.airForecast && state.airForecastKey == baseKey) {
    // Makes a fetch still under way for another base key unwanted; its answer would otherwise
    // replace this air state.
    ++state.airGeneration;
    applyAirState(host, *state.airForecast);
    co_return;
  }

  const std::int64_t generation = ++state.airGeneration;
  // The test for life comes first, because the host may be gone after a wait and must not be
  // touched then.
  const auto wanted = [&] {
    return !alive.expired() && host.loadState().mounted && host.loadState().airGeneration == generation;
  };
  std::vector<AirWeatherHour> weather;
  try {
    weather = co_await fetchAirWeather(source, planning, origin);
  } catch (...) {
    const std::string what = platform::describeError(std::current_exception());
    if (!wanted()) co_return;
    platform::logLine("[viewfinder] air state weather failed: " + what);
    // The refraction falls back to its defaults; the same key is not asked again.
    if (host.loadState().airState) host.changeLoadState([](ViewfinderPageState& s) { s.airState.reset(); });
    co_return;
  }
  if (!wanted()) co_return;
  ViewfinderPageState& now = host.loadState();
  // Key and hours are stored as a pair, since the shortcut above uses the hours only under their
  // own key.
  now.airForecastKey = baseKey;
  now.airForecast = std::move(weather);
  applyAirState(host, *now.airForecast);
}

void applyAirState(SceneLoadHost& host, const std::vector<AirWeatherHour>& weather) {
  const ViewfinderPageState& state = host.loadState();
  if (!state.scene) return;
  const std::int64_t planningMs =
      common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
  std::optional<AirState> air =
      airStateFromWeather(weather, planningMs, state.scene->groundElevation, state.scene->eyeAltitude);
  // The new state may be none, which clears the old one; a nearly equal state is dropped, so the
  // page is not told of a change.
  if (airStatesNearlyEqual(air, state.airState)) return;
  host.changeLoadState([air](ViewfinderPageState& s) { s.airState = air; });
}

// Null when there is no air state, as after a failed fetch, or no scene to give the eye altitude.
astro::RefractionModelPtr skyRefractionModel(const ViewfinderPageState& state) {
  if (!state.airState || !state.scene) return nullptr;
  return astro::refractionModelFor(state.scene->eyeAltitude, state.airState->pressureHpa, state.airState->temperatureC);
}

}  // namespace orvane::viewfinder
