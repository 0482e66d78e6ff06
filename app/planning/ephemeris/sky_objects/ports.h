#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/state/core/port_registry.h"
#include "planning/ephemeris/sky_objects/core/next_pass_search.h"
#include "planning/ephemeris/sky_objects/core/upcoming_launch.h"
#include "platform/core/http_client.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning::ephemeris {

// What the sky-objects tab needs of the rocket launches and the satellite
// catalogue. Optional: a missing member leaves its tile without a value
// ("—") and starts no search.
struct SkyObjectsAerospacePort {
  // The upcoming launch list; throws when nothing can be loaded, and
  // HttpCancelledError once the token is cancelled.
  std::function<QCoro::Task<UpcomingLaunches>(platform::HttpCancelToken cancel)> fetchUpcomingLaunches{};
  // The text under the next launch's time for its name and pad.
  std::function<std::string(const std::string& name, const std::string& pad)> describeLaunch{};
  // Tells the listener whenever the rocket location filter is stored or removed.
  std::function<platform::ListenerHandle(std::function<void()> listener)> listenRocketLocationFilter{};
  // The catalogue numbers of the selected satellites, empty for the two crewed stations.
  std::function<QCoro::Task<std::vector<int>>()> loadSelectedSatellites{};
  // The element sets of the selection (the stations "ISS" and "CSS" for an
  // empty one); throws when they cannot be loaded.
  std::function<QCoro::Task<std::vector<StationPassRow>>(std::vector<int> selection)> passSatellites{};
  // A propagator for one search; it runs on a background thread.
  std::function<std::unique_ptr<SatellitePassEngine>()> makePassEngine{};
};
inline common::Port<SkyObjectsAerospacePort> skyObjectsAerospacePort{
    "planning/ephemeris/sky_objects/SkyObjectsAerospacePort", common::PortNeed::optional};

}  // namespace orvane::planning::ephemeris
