/*
 * Hides the local marker layer, shows it and shows it again, checking after each step that the
 * observable value, the stored preference and the number of listener calls agree.
 */
#include "common/markers/local_marker_visibility.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"

namespace orvane::common {
namespace {

class LocalMarkerVisibilityTest : public ::testing::Test {
 protected:
  // The visibility and its preference outlive the test, so the layer is switched on again here;
  // the test's first expectation counts on starting with it shown.
  ~LocalMarkerVisibilityTest() override { setLocalMarkersVisible(true); }

  std::optional<bool> stored() const { return platform::Preferences::instance().getBool(kPrefHomeMapLocalMarkers); }
};

TEST_F(LocalMarkerVisibilityTest, TheLayerFollowsAtOnceAndTheChoiceIsKept) {
  EXPECT_TRUE(localMarkersVisible().value());
  int changes = 0;
  auto listening = localMarkersVisible().addListener([&changes] { ++changes; });

  setLocalMarkersVisible(false);
  EXPECT_FALSE(localMarkersVisible().value());
  EXPECT_EQ(stored(), false);
  EXPECT_EQ(changes, 1);

  showLocalMarkersAgain();
  EXPECT_TRUE(localMarkersVisible().value());
  EXPECT_EQ(stored(), true);
  EXPECT_EQ(changes, 2);

  // Showing them while they show changes nothing.
  showLocalMarkersAgain();
  EXPECT_TRUE(localMarkersVisible().value());
  EXPECT_EQ(stored(), true);
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace orvane::common
