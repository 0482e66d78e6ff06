/*
 * Pins how the depth-of-field page keeps its focus distance between visits and how a typed
 * distance becomes metres. The state writes the distance to the preferences when it is set and
 * reads it back on restore, so each check of a reopened page uses a new state object.
 */
#include "planning/photo_calculators/tools/depth_of_field_page_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

class DepthOfFieldPageStateTest : public ::testing::Test {
 protected:
  // The preferences are shared by the whole process, so they are emptied on both sides of a test.
  void SetUp() override { platform::Preferences::instance().clear(); }
  void TearDown() override { platform::Preferences::instance().clear(); }
};

TEST_F(DepthOfFieldPageStateTest, TheFocusDistanceIsKeptWithInfinityAsMinusOne) {
  DepthOfFieldPageState first;
  first.restoreFocusDistance();
  EXPECT_EQ(first.focusDistance, 5.0) << "nothing stored: the default";
  first.setFocusDistance(kInfinity);
  EXPECT_EQ(platform::Preferences::instance().getDouble("dof.distance"), -1.0);

  // A new state starts without the earlier distance, so infinity here can only come from the
  // stored -1.
  DepthOfFieldPageState reopened;
  reopened.restoreFocusDistance();
  EXPECT_EQ(reopened.focusDistance, kInfinity);

  reopened.setFocusDistance(12.5);
  DepthOfFieldPageState again;
  again.restoreFocusDistance();
  EXPECT_EQ(again.focusDistance, 12.5);

  // NaN is stored the same way as infinity, as -1.
  reopened.setFocusDistance(std::nan(""));
  EXPECT_EQ(platform::Preferences::instance().getDouble("dof.distance"), -1.0);
}

TEST_F(DepthOfFieldPageStateTest, AStoredValueThatIsNoNumberKeepsTheDefault) {
  platform::Preferences::instance().setString("dof.distance", "far");
  DepthOfFieldPageState state;
  state.restoreFocusDistance();
  EXPECT_EQ(state.focusDistance, 5.0);
}

TEST(TypedFocusDistance, MetresOrFeetAndOnlyAboveZero) {
  // Ten feet are 10 × 0.3048 = 3.048 metres.
  EXPECT_NEAR(*typedFocusDistanceMetres(10, true), 3.048, 1e-4);
  EXPECT_EQ(typedFocusDistanceMetres(10, false), 10.0);
  // Infinity is refused as typed input although the state itself can hold it.
  for (const double bad : {0.0, -3.0, std::nan(""), kInfinity}) {
    EXPECT_FALSE(typedFocusDistanceMetres(bad, false)) << bad;
    EXPECT_FALSE(typedFocusDistanceMetres(bad, true)) << bad;
  }
}

}  // namespace
}  // namespace orvane::planning
