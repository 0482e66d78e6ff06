// Stopping every live aircraft display: each switch in its order, and a
// second stop that finds everything off.
#include "aerospace/aircraft/stop_all_live_aircraft_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "aerospace/aircraft/ports.h"
#include "aerospace/aircraft/viewfinder_aircraft_feed.h"
#include "map/state/home_map_layer_flags.h"
#include "platform/core/log.h"
#include "support/scoped_port_fill.h"

namespace orvane::aerospace {
namespace {

// Turns on the map layer, the transit watch and the viewfinder overlay, then records in one shared
// vector what a stop does to them. Two value listeners, a filled port callback and a log sink all
// append to that vector, so the order across four different channels is compared in one go. They
// must be in place before the first stop.
TEST(StopAllLiveAircraftData, SwitchesEachDisplayOffInOrder) {
  std::vector<std::string> order;
  map::homeMapLayerFlags().liveAirplanes.setValue(true);
  transitWatchEnabled().setValue(true);
  startViewfinderAircraftOverlay(LiveAircraftFeed::instance());
  const platform::ListenerHandle layer = map::homeMapLayerFlags().liveAirplanes.addListener([&] {
    if (!map::homeMapLayerFlags().liveAirplanes.value()) order.push_back("layer off");
  });
  const platform::ListenerHandle watch = transitWatchEnabled().addListener([&] {
    if (!transitWatchEnabled().value()) order.push_back("watch off");
  });
  const testing::ScopedPortFill<LiveAircraftStopPort> viewfinder(liveAircraftStopPort, [&](LiveAircraftStopPort& port) {
    port.switchOffViewfinderAircraftOverlay = [&] { order.push_back("viewfinder overlay off"); };
  });
  // Each matching line is cut at its first semicolon, which keeps the details after it out of the
  // comparison; a line without one is kept whole.
  auto previous = platform::setLogSink([&](std::string_view line) {
    if (line.starts_with("aircraft-live ")) order.emplace_back(line.substr(0, line.find(';')));
  });

  stopAllLiveAircraftData();

  EXPECT_EQ(order, (std::vector<std::string>{"layer off", "watch off", "viewfinder overlay off",
                                             "aircraft-live removed: overlay", "aircraft-live force stop"}));
  EXPECT_FALSE(LiveAircraftFeed::instance().active());
  EXPECT_FALSE(viewfinderAircraftFeedState().overlayConsumerTaken);

  // Everything is off already: the stop still runs through without a fault.
  order.clear();
  stopAllLiveAircraftData();
  // The listeners add nothing now, while the port call and the force stop still run.
  EXPECT_EQ(order, (std::vector<std::string>{"viewfinder overlay off", "aircraft-live force stop"}));
  // The sink writes to the local vector, so it must go before that vector does.
  platform::setLogSink(std::move(previous));
}

}  // namespace
}  // namespace orvane::aerospace
