// What the aircraft chase view borrows from the home map and gives back, on
// the application's home map state without a map view attached (moves then
// become the pending camera).
#include "aerospace/aircraft/aircraft_chase_state.h"

#include <gtest/gtest.h>

#include "aerospace/aircraft/aircraft_chase_point.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/home_map_choices.h"

namespace orvane::aerospace {
namespace {

using map::HomeMapType;
using Camera = map::HomeMapCamera::PendingCamera;

class AircraftChaseStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home.resetForTesting();
    map::resetHomeMapLayerFlagsForTesting();
    map::homeMapTypeChoice().setValue(HomeMapType::terrain);
    chaseMapType().setValue(HomeMapType::hybrid);
    openChaseViewCount().setValue(0);
    chaseViewOpen().setValue(false);
    aircraftLayerDismissed().setValue(true);
    home.camera().setPendingCameraExactly({48.2, 16.37}, 30, 10, 12);
  }
  void TearDown() override {
    home.resetForTesting();
    map::resetHomeMapLayerFlagsForTesting();
  }

  map::HomeMapController& home = map::HomeMapController::instance();
  bool skySwitch() const { return map::homeMapLayerFlags().homeSkyOverlaysSwitch.value(); }
};

TEST_F(AircraftChaseStateTest, OpeningAndClosingLeavesTheHomeMapAsItWas) {
  AircraftChaseState view;
  int rebuilds = 0;
  view.rebuild = [&] { ++rebuilds; };
  enterAircraftChaseView(view);
  EXPECT_EQ(view.savedCamera, (Camera{.bearing = 30, .target = {48.2, 16.37}, .tilt = 10, .zoom = 12}));
  EXPECT_FALSE(skySwitch()) << "the Sun and Moon overlays are off while the view is open";
  EXPECT_EQ(map::homeMapTypeChoice().value(), HomeMapType::hybrid);
  EXPECT_TRUE(chaseViewOpen().value());
  EXPECT_EQ(openChaseViewCount().value(), 1);
  EXPECT_FALSE(aircraftLayerDismissed().value());

  // The view's own map type reaches the home map, and the view rebuilds.
  chaseMapType().setValue(HomeMapType::standard);
  EXPECT_EQ(map::homeMapTypeChoice().value(), HomeMapType::standard);
  setChasePoint(common::GeoPoint{48.3, 16.4});
  EXPECT_EQ(rebuilds, 2);
  // The user moves the map while the view is open, and the view draws on it.
  home.camera().moveCamera({.target = common::GeoPoint{50, 10}, .zoom = 6});
  home.items().setOverlayShapes("aircraft_chase", {map::MapPolyline{.id = "track"}}, {});

  leaveAircraftChaseView(view);
  EXPECT_TRUE(skySwitch());
  EXPECT_EQ(map::homeMapTypeChoice().value(), HomeMapType::terrain);
  EXPECT_EQ(home.camera().pendingCamera(), (Camera{.bearing = 30, .target = {48.2, 16.37}, .tilt = 10, .zoom = 12}));
  EXPECT_FALSE(home.camera().pendingCameraMove()->animate);
  EXPECT_FALSE(home.items().overlayShapes().contains("aircraft_chase"));
  EXPECT_FALSE(chaseViewOpen().value());
  EXPECT_EQ(openChaseViewCount().value(), 0);

  // Closed, the view follows nothing any more; the chase map type is kept for the next view.
  chaseMapType().setValue(HomeMapType::hybrid);
  setChasePoint(std::nullopt);
  EXPECT_EQ(map::homeMapTypeChoice().value(), HomeMapType::terrain);
  EXPECT_EQ(rebuilds, 2);
}

TEST_F(AircraftChaseStateTest, AViewThatKeepsTheMapGivesBackOnlyTheOverlaySwitch) {
  AircraftChaseState view;
  enterAircraftChaseView(view);
  home.camera().moveCamera({.target = common::GeoPoint{50, 10}, .zoom = 6});
  view.keepsMapAsItIs = true;
  leaveAircraftChaseView(view);
  EXPECT_TRUE(skySwitch());
  EXPECT_EQ(map::homeMapTypeChoice().value(), HomeMapType::hybrid);
  EXPECT_EQ(home.camera().pendingCamera()->target, (common::GeoPoint{50, 10}));
}

TEST_F(AircraftChaseStateTest, TwoOpenViewsCountTwoAndClosingNeverGoesBelowZero) {
  AircraftChaseState first;
  AircraftChaseState second;
  enterAircraftChaseView(first);
  enterAircraftChaseView(second);
  EXPECT_EQ(openChaseViewCount().value(), 2);
  leaveAircraftChaseView(second);
  EXPECT_EQ(openChaseViewCount().value(), 1);
  leaveAircraftChaseView(first);
  countChaseViewClosed();
  EXPECT_EQ(openChaseViewCount().value(), 0);
}

}  // namespace
}  // namespace orvane::aerospace
