/*
 * Tests the switch and opacity of the glass look, from setting and loading to listeners and crash
 * reports. Setters change the shared GlassChromeSettings object and write to the preferences;
 * loading reads the preferences back, and applying changes the object without storing. Listeners
 * are counted after the microtask queue has been drained. Preferences and the crash-reporting flag
 * outlive a single test, so tests that change them put them back at the end where later ones
 * depend on it.
 */
#include "common/settings/glass_chrome_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/services/crash_reporter.h"
#include "support/log_capture.h"

namespace orvane::common {
namespace {

// Set-up drains the queue after the reset and before it adds the listener, so that work queued by
// the reset is not counted. Tear-down removes the listener first, because its callback captures
// this and must not run during the reset or after the fixture is gone.
class GlassChromeSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings().resetForTesting();
    platform::drainMicrotasks();
    listener_ = settings().addListener([this] { ++notified_; });
  }
  void TearDown() override {
    listener_.remove();
    settings().resetForTesting();
    platform::drainMicrotasks();
  }
  static GlassChromeSettings& settings() { return GlassChromeSettings::instance(); }
  // Runs one change and returns how many notifications it caused. The count starts at zero for
  // each call, and the queue is drained before the count is read, so a notification still waiting
  // there is included.
  int notifiedAfter(auto&& change) {
    notified_ = 0;
    change();
    platform::drainMicrotasks();
    return notified_;
  }

 private:
  platform::ListenerHandle listener_;
  int notified_ = 0;
};

TEST_F(GlassChromeSettingsTest, OpacityIsClampedToTheGlassRange) {
  // Both sides of each limit, the limits themselves, and the two non-numbers.
  const std::pair<double, double> cases[] = {{1.2, 0.95},
                                             {0.1, 0.35},
                                             {0.5, 0.5},
                                             {0.3499, 0.35},
                                             {0.35, 0.35},
                                             {0.3501, 0.3501},
                                             {0.9499, 0.9499},
                                             {0.95, 0.95},
                                             {0.9501, 0.95},
                                             {std::nan(""), 0.72},
                                             {std::numeric_limits<double>::infinity(), 0.72}};
  // NaN and infinity go to the default 0.72, so infinity is not treated as a very large number and
  // clamped to 0.95. The store receives the clamped value, so 1.2 is written as 0.95.
  for (const auto& [given, kept] : cases) {
    settings().setOpacity(given);
    EXPECT_EQ(settings().opacity(), kept) << given;
    EXPECT_EQ(platform::Preferences::instance().getDouble("viviz_glass_chrome_opacity"), kept) << given;
  }
  EXPECT_EQ(clampGlassOpacity(-3), 0.35);
}

TEST_F(GlassChromeSettingsTest, NotifiesOnlyOnChange) {
  EXPECT_EQ(notifiedAfter([] { settings().setOpacity(0.6); }), 1);
  EXPECT_EQ(notifiedAfter([] { settings().setOpacity(0.6); }), 0);
  // 2.0 is clamped to 0.95, which differs from 0.6 and notifies once. Whether something changed is
  // judged after clamping, not by the number given.
  EXPECT_EQ(notifiedAfter([] { settings().setOpacity(2.0); }), 1);
  EXPECT_EQ(notifiedAfter([] { settings().setOpacity(0.99); }), 0);  // clamps to the stored 0.95
  EXPECT_EQ(notifiedAfter([] { settings().setEnabled(true); }), 1);
  EXPECT_EQ(notifiedAfter([] { settings().setEnabled(true); }), 0);
}

TEST_F(GlassChromeSettingsTest, BeforeLoadingTheGlassIsOffAtItsDefaultOpacity) {
  // loaded() is what tells these defaults apart from a store that happens to hold the same values.
  EXPECT_FALSE(settings().loaded());
  EXPECT_FALSE(settings().enabled());
  EXPECT_EQ(settings().opacity(), 0.72);
}

TEST_F(GlassChromeSettingsTest, LoadingClampsTheStoredOpacityAndMarksLoaded) {
  auto& prefs = platform::Preferences::instance();
  const std::pair<double, double> cases[] = {{0.2, 0.35},
                                             {0.99, 0.95},
                                             {1.0, 0.95},
                                             {0.8, 0.8},
                                             {std::nan(""), 0.72},
                                             {-std::numeric_limits<double>::infinity(), 0.72}};
  for (const auto& [stored, loaded] : cases) {
    // Without the reset, the second case would start with the glass already on and loaded, and
    // would no longer show what a first load does. One load changes the switch, the opacity and
    // the loaded mark but notifies once.
    settings().resetForTesting();
    prefs.setBool("viviz_glass_chrome_enabled", true);
    prefs.setDouble("viviz_glass_chrome_opacity", stored);
    EXPECT_EQ(notifiedAfter([] { settings().load(); }), 1) << stored;
    EXPECT_TRUE(settings().loaded());
    EXPECT_TRUE(settings().enabled());
    EXPECT_EQ(settings().opacity(), loaded) << stored;
  }
  // The keys are removed because another test expects the switch to be absent from the store.
  prefs.remove("viviz_glass_chrome_enabled");
  prefs.remove("viviz_glass_chrome_opacity");
}

TEST_F(GlassChromeSettingsTest, ApplyingMarksLoadedAndNotifiesEvenAtTheDefaults) {
  // Off and 0.72 are already the current values, so this notification comes with the settings
  // becoming loaded, not with a different look. The second call shows that applying clamps as
  // well: 0.2 becomes 0.35.
  EXPECT_EQ(notifiedAfter([] { applyGlassChromeSettings(settings(), false, 0.72); }), 1);
  EXPECT_TRUE(settings().loaded());
  EXPECT_FALSE(settings().enabled());
  EXPECT_EQ(settings().opacity(), 0.72);
  EXPECT_EQ(notifiedAfter([] { applyGlassChromeSettings(settings(), true, 0.2); }), 1);
  EXPECT_TRUE(settings().enabled());
  EXPECT_EQ(settings().opacity(), 0.35);
  EXPECT_FALSE(platform::Preferences::instance().containsKey("viviz_glass_chrome_enabled")) << "applying stores nothing";
}

TEST_F(GlassChromeSettingsTest, SwitchingTheLookRecordsItForCrashReportsOnceReady) {
  orvane::testing::LogCapture log;
  platform::services::setCrashReportingReady(false);
  // While crash reporting is not ready the switch is still stored; only the crash-report entry is
  // left out.
  settings().setEnabled(true);
  EXPECT_FALSE(log.contains("glass_enabled"));
  EXPECT_EQ(platform::Preferences::instance().getBool("viviz_glass_chrome_enabled"), true);
  platform::services::setCrashReportingReady(true);
  settings().setEnabled(false);
  EXPECT_TRUE(log.contains("[crash-report] glass_enabled=false"));
  settings().setEnabled(true);
  EXPECT_TRUE(log.contains("[crash-report] glass_enabled=true"));
  // The ready flag is not part of the settings and the fixture does not reset it, so the test
  // turns it off itself.
  platform::services::setCrashReportingReady(false);
  platform::Preferences::instance().remove("viviz_glass_chrome_enabled");
}

TEST_F(GlassChromeSettingsTest, SwitchingToTheCurrentLookNotifiesNobodyButStoresIt) {
  EXPECT_EQ(notifiedAfter([] { settings().setEnabled(true); }), 1);
  // Removing the key separates the two effects: the second call has no change to announce, yet the
  // key is back afterwards.
  platform::Preferences::instance().remove("viviz_glass_chrome_enabled");
  EXPECT_EQ(notifiedAfter([] { settings().setEnabled(true); }), 0);
  EXPECT_EQ(platform::Preferences::instance().getBool("viviz_glass_chrome_enabled"), true);
  platform::Preferences::instance().remove("viviz_glass_chrome_enabled");
}

TEST_F(GlassChromeSettingsTest, AnUnreadableStoreIsSaidAndKeepsTheDefaults) {
  // The path is taken while the store is still usable, since the same place is needed again to
  // take the folder away.
  const std::filesystem::path file = platform::Preferences::instance().filePath();
  platform::Preferences::reopenForTesting();
  std::filesystem::remove(file);
  std::filesystem::create_directories(file);  // a folder where the file should be
  orvane::testing::LogCapture log;
  // A failed read does not escape to the caller. It is logged, and the settings still become
  // loaded with their defaults, so code waiting for loaded() is not held up.
  loadGlassChromePreferences();
  EXPECT_TRUE(log.contains("Glass appearance preferences unavailable: "));
  EXPECT_TRUE(settings().loaded());
  EXPECT_FALSE(settings().enabled());
  EXPECT_EQ(settings().opacity(), 0.72);
  platform::Preferences::reopenForTesting();
  // std::filesystem::remove deletes a folder only when it is empty, which this one is; left in
  // place, it would block the preferences of later tests.
  std::filesystem::remove(file);
}

TEST_F(GlassChromeSettingsTest, StartUpRecordsTheGlassLookOnceCrashReportingIsReady) {
  auto& prefs = platform::Preferences::instance();
  orvane::testing::LogCapture log;
  prefs.setBool("viviz_glass_chrome_enabled", true);
  platform::services::setCrashReportingReady(false);
  loadGlassChromePreferences();
  EXPECT_TRUE(settings().enabled());
  EXPECT_FALSE(log.contains("glass_enabled"));
  platform::services::setCrashReportingReady(true);
  // The settings are not reset between the two loads, so the second must read the store again to
  // see the glass switched off. It is also the first load with crash reporting ready, and so the
  // first that records the look.
  prefs.setBool("viviz_glass_chrome_enabled", false);
  loadGlassChromePreferences();
  EXPECT_FALSE(settings().enabled());
  EXPECT_TRUE(log.contains("[crash-report] glass_enabled=false"));
  platform::services::setCrashReportingReady(false);
  prefs.remove("viviz_glass_chrome_enabled");
}

}  // namespace
}  // namespace orvane::common
