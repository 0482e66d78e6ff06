#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

#include "base/wall_clock.h"
#include "common/state/core/port_registry.h"
#include "viewfinder/scene_loading/core/scene_air_rules.h"

namespace orvane::viewfinder {

// The hourly weather the scene's air state is taken from, which belongs to
// the weather forecast sources: the point forecast of a place (degrees) and
// the archive of one calendar day there; both may fail. Empty: nothing is
// fetched and the sky keeps its default refraction.
struct SceneAirWeatherPort {
  std::function<QCoro::Task<std::vector<AirWeatherHour>>(double latitude, double longitude)> forecastHours{};
  std::function<QCoro::Task<std::vector<AirWeatherHour>>(base::WallClock date, double latitude, double longitude)>
      archiveHours{};
};
inline common::Port<SceneAirWeatherPort> sceneAirWeatherPort{"viewfinder/scene_loading/SceneAirWeatherPort",
                                                             common::PortNeed::optional};

}  // namespace orvane::viewfinder
