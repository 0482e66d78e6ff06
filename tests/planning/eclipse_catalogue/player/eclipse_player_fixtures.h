#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>
#include <vector>

#include "astronomy/engine/eclipse_search.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/player/eclipse_player_services.h"
#include "planning/eclipse_catalogue/player/eclipse_player_state.h"
#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning::testing {

// Dallas, under the total solar eclipse of 2024-04-08.
inline constexpr double kDallasLatitude = 32.7767;
inline constexpr double kDallasLongitude = -96.7970;

inline planning::EclipseEntry solarEntry2024() {
  const astro::GlobalSolarEclipseInfo e =
      astro::searchGlobalSolarEclipse(astro::toAstroTime(base::ZonedDateTime::utc(2024, 3, 1)));
  return {astro::EclipseFamily::solar, e.kind, e.obscuration, astro::astroTimeToEpochMillis(e.peak)};
}

inline EclipsePlayerInput solarInputAt(double latitude, double longitude) {
  const planning::EclipseEntry entry = solarEntry2024();
  return {entry, localSolarEclipseSummary(planning::eclipsePeakUtc(entry), eclipseObserverAt(latitude, longitude)),
          std::nullopt};
}

// The total lunar eclipse of 2025-03-14 from the place.
inline EclipsePlayerInput lunarInputAt(double latitude, double longitude) {
  const astro::LunarEclipseInfo e =
      astro::searchLunarEclipse(astro::toAstroTime(base::ZonedDateTime::utc(2025, 3, 1)));
  const planning::EclipseEntry entry{astro::EclipseFamily::lunar, e.kind, e.obscuration,
                                astro::astroTimeToEpochMillis(e.peak)};
  const base::ZonedDateTime peak = planning::eclipsePeakUtc(entry);
  return {entry, std::nullopt,
          lunarLocalCircumstances(peak, entry.kind, eclipseObserverAt(latitude, longitude), entry.obscuration,
                                  lunarSemiDurations(peak))};
}

inline QCoro::Task<std::vector<double>> awaitHorizon(platform::Completer<std::vector<double>> answer) {
  co_return co_await answer;
}

// The planning context and the terrain lookup as the player sees them: the
// planning time is a value whose listeners hear every write, the horizon
// asks wait until the test answers them.
struct FakePlanning {
  bool contextExists = true;
  double latitude = kDallasLatitude;
  double longitude = kDallasLongitude;
  base::DateTime time = base::DateTime::utc(2024, 1, 1);
  std::vector<std::pair<base::DateTime, bool>> writes;
  platform::ListenerList<> clock;
  struct HorizonAsk {
    double latitude;
    double longitude;
    platform::Completer<std::vector<double>> answer;
  };
  std::vector<HorizonAsk> horizonAsks;

  // Answers what is still asked, so that no waiting lookup outlives the test.
  ~FakePlanning() {
    for (HorizonAsk& ask : horizonAsks) {
      if (!ask.answer.isCompleted()) ask.answer.complete({});
    }
  }

  // The planning time moved elsewhere in the application.
  void moveTo(const base::DateTime& t) {
    time = t;
    clock.notify();
  }

  EclipsePlayerServices services() {
    return {.planningContextExists = [this] { return contextExists; },
            .currentPlanningTime = [this] { return time; },
            .setPlanningTime =
                [this](const base::DateTime& t, bool feedback) {
                  writes.emplace_back(t, feedback);
                  moveTo(t);
                },
            .listenToPlanningClock = [this](std::function<void()> listener) { return clock.add(std::move(listener)); },
            .latitude = [this] { return latitude; },
            .longitude = [this] { return longitude; },
            .terrainHorizonProfile = [this](double lat, double lon) {
              horizonAsks.push_back({lat, lon, {}});
              return awaitHorizon(horizonAsks.back().answer);
            }};
  }
};

}  // namespace orvane::planning::testing
