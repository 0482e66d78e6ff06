// A page opened to follow the pins tells the home map where it looks.
#include <cmath>
#include <numbers>

#include "map/state/home_map_camera_state.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder_page_sheet_fixture.h"

namespace orvane::viewfinder {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

// The home map's camera state is shared by the whole process and outlives the page. It is zeroed
// before each test, so a value found there later was published by the page, and put back
// afterwards.
class LiveViewPublicationTest : public testing::ViewfinderPageSheetTest {
 protected:
  void SetUp() override {
    ViewfinderPageSheetTest::SetUp();
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 8);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
  }
  void TearDown() override {
    ViewfinderPageSheetTest::TearDown();
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    // The focal length is restored as well, because a following page publishes its lens along with
    // its direction.
    map::homeMapCameraState().cameraFocalMm.setValue(35);
  }
};

TEST_F(LiveViewPublicationTest, TheViewsDirectionAndLensGoToTheHomeMap) {
  openPage(common::GeoPoint{46.5, 8.45}, {.key = "vr", .followPinsEnabled = true});
  ASSERT_TRUE(page->state().scene);
  page->update([](ViewfinderPageState& s) {
    // The pose is in radians and may be negative, while the map gets degrees on a full circle: -30
    // becomes 360 - 30 = 330.
    s.pose.yaw = -30 * kRadians;
    s.pose.pitch = 12 * kRadians;
  });
  const map::HomeMapCameraState& shared = map::homeMapCameraState();
  EXPECT_NEAR(shared.cameraDirectionDeg.value(), 330, 1e-9);
  EXPECT_NEAR(shared.cameraPitchDeg.value(), 12, 1e-9);
  const double side = frameWidthMm(page->frameInputs());
  EXPECT_NEAR(shared.cameraFocalMm.value(), side / (2 * std::tan(page->state().pose.fieldOfView / 2)), 1e-6);

  // A background other than the synthetic scene keeps the map's values.
  page->update([](ViewfinderPageState& s) {
    // Background and yaw change in one update, so a page that still published would leave 40 in
    // place of the 330 from before.
    s.background = ViewfinderBackground::picture;
    s.pose.yaw = 40 * kRadians;
  });
  EXPECT_NEAR(shared.cameraDirectionDeg.value(), 330, 1e-9);
}

TEST_F(LiveViewPublicationTest, APageNotFollowingThePinsPublishesNothing) {
  openPage(common::GeoPoint{46.5, 8.45});
  // Publishing would turn the zero from SetUp into 90.
  page->update([](ViewfinderPageState& s) { s.pose.yaw = 90 * kRadians; });
  EXPECT_EQ(map::homeMapCameraState().cameraDirectionDeg.value(), 0);
}

}  // namespace
}  // namespace orvane::viewfinder
