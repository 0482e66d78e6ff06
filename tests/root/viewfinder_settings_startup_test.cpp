// The viewfinder settings after start-up: loaded from the test's own store
// once, and changed through their savers by the map's pin sheet.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "map/pins/ports.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::root {
namespace {

// Seeds the preferences before the app starts, so a test sees what start-up makes of them. A
// derived fixture describes its store in the two fields below; left as they are, nothing is
// seeded.
class ViewfinderSettingsStartupTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which starts the app: a value written later would miss the
    // load that these tests check.
    for (const auto& [key, value] : stored) prefs.setString(key, value);
    // Written only when true, so the default leaves the key absent instead of storing false.
    if (lockedOrientation) prefs.setBool("vf_lockOrientation", true);
    AppStartTest::SetUp();
  }

  platform::Preferences& prefs = platform::Preferences::instance();
  std::vector<std::pair<std::string, std::string>> stored;
  bool lockedOrientation = false;
};

class StoredViewfinderSettingsStartupTest : public ViewfinderSettingsStartupTest {
 protected:
  // Filled in the constructor because GoogleTest calls SetUp after it, and SetUp reads both
  // fields.
  StoredViewfinderSettingsStartupTest() {
    stored = {{"vf_pinnedSettings", R"(["sunSweep", "play"])"}, {"vf_projection", "sphere360"}};
    lockedOrientation = true;
  }
};

TEST_F(StoredViewfinderSettingsStartupTest, TheStartLoadsTheStoredSettingsWithTheirMigrations) {
  const viewfinder::ViewfinderSettingValues& values = viewfinder::viewfinderSettingValues();
  EXPECT_EQ(values.projection.value(), viewfinder::ViewfinderProjection::sphere360);
  EXPECT_EQ(values.rotationMode.value(), viewfinder::ViewfinderRotationMode::portrait);
  EXPECT_EQ(prefs.getString("vf_rotationMode"), "portrait");
  // The stored order sunSweep, play comes back as play, sunMoonSweep: one name is replaced and the
  // two change places. Only these first two entries are pinned down, so more may follow.
  const std::vector<std::string> pinned = values.pinnedSettings.value();
  ASSERT_GE(pinned.size(), 2u);
  EXPECT_EQ(pinned[0], "play");
  EXPECT_EQ(pinned[1], "sunMoonSweep");
  // The migrated list is also written back, so the store no longer holds the old text.
  EXPECT_EQ(viewfinder::pinnedSettingsFromText(prefs.getString("vf_pinnedSettings").value_or("")), pinned);
}

TEST_F(ViewfinderSettingsStartupTest, AStartOnAnEmptyStoreLoadsTheDefaultsWhateverAnEarlierStartLoaded) {
  const viewfinder::ViewfinderSettingValues& values = viewfinder::viewfinderSettingValues();
  EXPECT_EQ(values.projection.value(), viewfinder::ViewfinderProjection::rectilinear);
  EXPECT_EQ(values.rotationMode.value(), viewfinder::ViewfinderRotationMode::autoRotate);
  // With nothing stored, the list is the defaults with capture added at the end.
  std::vector<std::string> firstRun = viewfinder::defaultPinnedSettings();
  firstRun.emplace_back("capture");
  EXPECT_EQ(values.pinnedSettings.value(), firstRun);
}

TEST_F(ViewfinderSettingsStartupTest, ThePinSheetAimsAndTurnsTheViewfinderThroughItsSettings) {
  const map::PinSettingsViewfinderPort& port = map::pinSettingsViewfinderPort.get();
  ASSERT_TRUE(port.setViewfinderAim && port.setViewfinderRotationMode);
  // The pitch of -1.2 arrives as -0.7 in both value and store, while the yaw of 0.5 passes
  // unchanged. The checks follow without settling, so both must be set by then.
  platform::runDetached(port.setViewfinderAim(-1.2, 0.5));
  port.setViewfinderRotationMode(false);
  const viewfinder::ViewfinderSettingValues& values = viewfinder::viewfinderSettingValues();
  EXPECT_EQ(values.pitch.value(), -0.7);
  EXPECT_EQ(values.yaw.value(), 0.5);
  EXPECT_EQ(prefs.getDouble("vf_pitch"), -0.7);
  EXPECT_EQ(values.rotationMode.value(), viewfinder::ViewfinderRotationMode::landscape);
  EXPECT_EQ(prefs.getString("vf_rotationMode"), "landscape");
}

}  // namespace
}  // namespace orvane::root
