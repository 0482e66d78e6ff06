#include "aerospace/rockets/rocket_transit_map_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "aerospace/rockets/ports.h"
#include "aerospace/rockets/rocket_launch_state.h"
#include "aerospace/rockets/rocket_transit_layer.h"
#include "base/date_time.h"
#include "map/pins/ports.h"
#include "map/ports.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/ports.h"
#include "support/scoped_port_fill.h"

namespace orvane::aerospace {
namespace {

const map::MapLayerRegistration* rocketRegistration() {
  const auto& all = map::MapLayerRegistry::instance().all();
  const auto found = std::find_if(all.begin(), all.end(), [](const map::MapLayerRegistration& registration) {
    return registration.key == kRocketTransitLayerKey;
  });
  return found == all.end() ? nullptr : &*found;
}

class RocketTransitMapLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { RocketTransitLayer::instance().resetForTesting(); }
  void TearDown() override { RocketTransitLayer::instance().resetForTesting(); }
};

TEST_F(RocketTransitMapLayerTest, IsALayerOfTheRunWithTheLiveRocketsSwitchRegisteredOnce) {
  bool probed = false;
  map::pinPlacementPort.fill({.probeRooftop = [&probed](common::GeoPoint, const QWidget*) { probed = true; }});
  registerRocketTransitMapLayer();
  registerRocketTransitMapLayer();  // a second start-up in the process
  const map::MapLayerRegistration* registration = rocketRegistration();
  ASSERT_NE(registration, nullptr);
  EXPECT_EQ(std::count_if(map::MapLayerRegistry::instance().all().begin(), map::MapLayerRegistry::instance().all().end(),
                          [](const map::MapLayerRegistration& r) { return r.key == kRocketTransitLayerKey; }),
            1);
  EXPECT_EQ(registration->place, map::MapLayerPlace::afterFirstFrame);
  EXPECT_EQ(registration->toggle, &map::homeMapLayerFlags().liveRockets);
  EXPECT_TRUE(static_cast<bool>(map::mapLayerFeaturesPort.get().setLiveRocketsEnabled));
  // The map's taps reach the drawn ascent; none is drawn.
  ASSERT_TRUE(static_cast<bool>(map::homeMapTrackTapPort.get().offerTrackTap));
  EXPECT_FALSE(map::homeMapTrackTapPort.get().offerTrackTap({28.5, -80.6}));
  // The camera pin's placement reaches the rocket transit aiming, and what
  // the pin port held before stays.
  const map::PinPlacementPort& pins = map::pinPlacementPort.get();
  ASSERT_TRUE(static_cast<bool>(pins.aimAtRocketTransit));
  EXPECT_FALSE(pins.aimAtRocketTransit({28.5, -80.6})) << "no launch is shown";
  ASSERT_TRUE(static_cast<bool>(pins.probeRooftop));
  pins.probeRooftop({28.5, -80.6}, nullptr);
  EXPECT_TRUE(probed);
}

TEST_F(RocketTransitMapLayerTest, MadeItStartsTheTransitLayerAndItsSwitchTurnsLiveModeOnAndOff) {
  registerRocketTransitMapLayer();
  // Live mode looks for launches; none are listed.
  int listings = 0;
  RocketTransitLayer& rockets = RocketTransitLayer::instance();
  rockets.sources().fetchUpcomingLaunches = [&listings](bool) -> QCoro::Task<std::vector<RocketLaunch>> {
    ++listings;
    co_return std::vector<RocketLaunch>{};
  };
  ASSERT_FALSE(rockets.started());
  std::unique_ptr<map::MapLayer> layer = rocketRegistration()->create({.controller = map::HomeMapController::instance()});
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(rockets.started());
  EXPECT_FALSE(rockets.liveEnabled());
  for (const bool on : {true, true, false, true}) {
    layer->follow({.on = on});
    EXPECT_EQ(rockets.liveEnabled(), on);
  }
  EXPECT_EQ(listings, 2) << "each turn on looks once";
  // The layer hands on the map's snapshot: its zoom decides a tap on the
  // drawn ascent.
  rockets.sources().buildRocketAscentTrack = [](const RocketLaunch&, double, double, double) {
    RocketAscentTrack track;
    track.samples = {{.altitudeKm = 20, .latitude = 28.6, .longitude = -80.2, .timeS = 80}};
    return std::optional(track);
  };
  int shownPoints = 0;
  orvane::testing::ScopedPortFill<RocketTransitLayerPort> points(rocketTransitLayerPort, [&](auto& port) {
    port.showTrackPoint = [&shownPoints](std::string, AscentTrackSample, TrajConfidence) -> QCoro::Task<> {
      ++shownPoints;
      co_return;
    };
  });
  RocketLaunch launch;
  launch.id = "a";
  launch.net = base::DateTime::utc(2027, 3, 1, 23, 45);
  selectedRocketLaunch().setValue(SelectedRocketLaunch{launch, {}});
  EXPECT_FALSE(rockets.offerTrackTap({28.6005, -80.2})) << "a snapshot without a camera";
  layer->follow({.camera = {.target = common::GeoPoint{28.6, -80.2}, .zoom = 15}, .on = true});
  EXPECT_TRUE(rockets.offerTrackTap({28.6005, -80.2}));
  EXPECT_EQ(shownPoints, 1);
  selectedRocketLaunch().setValue(std::nullopt);
  // The layers sheet's switch reaches the same layer.
  map::mapLayerFeaturesPort.get().setLiveRocketsEnabled(false);
  EXPECT_FALSE(rockets.liveEnabled());
}

}  // namespace
}  // namespace orvane::aerospace
