/*
 * Exercises the port returned by homeMapCameraValuesServices() against the shared camera state.
 * Values travel both ways: a test writes the holders and reads them back through values(), or
 * publishes through the port and looks into the holders. The marker refresh leads outwards
 * instead, through homeMapCameraPort, which a test fills for the length of a scope. Because the
 * state is shared between tests, the fixture resets it around each one.
 */
#include "map/state/home_map_camera_values.h"

#include <gtest/gtest.h>

#include <vector>

#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/ports.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using common::GeoPoint;
using common::HomeMapPinKind;

class HomeMapCameraValuesTest : public ::testing::Test {
 protected:
  // Resetting before as well as after keeps a test independent of state left by other code in the
  // same process, and leaves nothing behind for the next one.
  void SetUp() override { resetHomeMapCameraStateForTesting(); }
  void TearDown() override { resetHomeMapCameraStateForTesting(); }
  HomeMapCameraState& state() { return homeMapCameraState(); }
};

TEST_F(HomeMapCameraValuesTest, EachValueComesFromItsHolder) {
  const user_data::HomeMapCameraValuesPort services = homeMapCameraValuesServices();
  const user_data::HomeMapCameraValues first = services.values();
  // After a reset both pins are absent, while height and focal length start at usable numbers
  // rather than zero.
  EXPECT_FALSE(first.cameraPin);
  EXPECT_FALSE(first.scenePin);
  EXPECT_EQ(first.cameraHeightM, 1.5);
  EXPECT_EQ(first.cameraFocalMm, 35);

  // Distinct values, so that two fields read from one holder show.
  state().cameraPinPoint.setValue(GeoPoint{46.1, 7.1});
  state().scenePinPoint.setValue(GeoPoint{46.2, 7.2});
  state().cameraHeightM.setValue(3);
  state().cameraSurfaceHeightM.setValue(4);
  state().sceneHeightM.setValue(5);
  state().sceneGroundElevationM.setValue(6);
  // This flag is a plain member, so it is assigned directly instead of through setValue().
  state().sceneGroundElevationExplicit = true;
  state().cameraDirectionDeg.setValue(7);
  state().cameraPitchDeg.setValue(8);
  state().cameraFocalMm.setValue(9);
  state().cameraPortrait.setValue(true);
  // The values are asked for again because first was taken before the writes above.
  const user_data::HomeMapCameraValues values = services.values();
  EXPECT_EQ(values.cameraPin, (GeoPoint{46.1, 7.1}));
  EXPECT_EQ(values.scenePin, (GeoPoint{46.2, 7.2}));
  EXPECT_EQ(values.cameraHeightM, 3);
  EXPECT_EQ(values.cameraSurfaceHeightM, 4);
  EXPECT_EQ(values.sceneHeightM, 5);
  EXPECT_EQ(values.sceneGroundElevationM, 6);
  EXPECT_TRUE(values.sceneGroundElevationExplicit);
  EXPECT_EQ(values.cameraDirectionDeg, 7);
  EXPECT_EQ(values.cameraPitchDeg, 8);
  EXPECT_EQ(values.cameraFocalMm, 9);
  EXPECT_TRUE(values.cameraPortrait);
}

TEST_F(HomeMapCameraValuesTest, PublishedHeightsKeepTheSurfaceAtZeroOrMore) {
  const user_data::HomeMapCameraValuesPort services = homeMapCameraValuesServices();
  services.publishCameraHeight(12, 10.5);
  EXPECT_EQ(state().cameraHeightM.value(), 12);
  EXPECT_EQ(state().cameraSurfaceHeightM.value(), 10.5);
  // Just the surface height is limited: -3 is stored as 0, while the camera height of 1.2 goes
  // through unchanged.
  services.publishCameraHeight(1.2, -3);
  EXPECT_EQ(state().cameraHeightM.value(), 1.2);
  EXPECT_EQ(state().cameraSurfaceHeightM.value(), 0);
}

TEST_F(HomeMapCameraValuesTest, PinMarkersAreRebuiltThroughTheMapsPortWhenItIsFilled) {
  const user_data::HomeMapCameraValuesPort services = homeMapCameraValuesServices();
  {
    // Assigning {} leaves the port without a refreshPinMarker callback. The block ends this fill
    // before the next one begins on the same port.
    testing::ScopedPortFill<HomeMapCameraPort> empty(homeMapCameraPort, [](HomeMapCameraPort& p) { p = {}; });
    services.refreshPinMarker(HomeMapPinKind::camera);  // nothing to call, nothing breaks
  }
  // Declared before the port fill, whose callback holds a reference to it: locals are destroyed in
  // reverse order, so the vector outlives the callback.
  std::vector<HomeMapPinKind> refreshed;
  testing::ScopedPortFill<HomeMapCameraPort> port(homeMapCameraPort, [&](HomeMapCameraPort& p) {
    p.refreshPinMarker = [&](HomeMapPinKind kind) { refreshed.push_back(kind); };
  });
  services.refreshPinMarker(HomeMapPinKind::scene);
  EXPECT_EQ(refreshed, std::vector<HomeMapPinKind>{HomeMapPinKind::scene});
}

}  // namespace
}  // namespace orvane::map
