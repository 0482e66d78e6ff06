#include "aerospace/rockets/rocket_transit_map_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "map/overlays/rockets/rocket_transit_layer.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/ports.h"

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
  void SetUp() override { map::RocketTransitLayer::instance().resetForTesting(); }
  void TearDown() override { map::RocketTransitLayer::instance().resetForTesting(); }
};

TEST_F(RocketTransitMapLayerTest, IsALayerOfTheRunWithTheLiveRocketsSwitchRegisteredOnce) {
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
}

TEST_F(RocketTransitMapLayerTest, MadeItStartsTheTransitLayerAndItsSwitchTurnsLiveModeOnAndOff) {
  registerRocketTransitMapLayer();
  map::RocketTransitLayer& rockets = map::RocketTransitLayer::instance();
  ASSERT_FALSE(rockets.started());
  std::unique_ptr<map::MapLayer> layer = rocketRegistration()->create({.controller = map::HomeMapController::instance()});
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(rockets.started());
  EXPECT_FALSE(rockets.liveEnabled());
  for (const bool on : {true, true, false, true}) {
    layer->follow({.on = on});
    EXPECT_EQ(rockets.liveEnabled(), on);
  }
  // The layers sheet's switch reaches the same layer.
  map::mapLayerFeaturesPort.get().setLiveRocketsEnabled(false);
  EXPECT_FALSE(rockets.liveEnabled());
}

}  // namespace
}  // namespace orvane::aerospace
