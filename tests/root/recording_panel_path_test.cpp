#include <gtest/gtest.h>

#include <memory>

#include "platform/core/preferences.h"
#include "platform/services/device_location.h"
#include "root/privacy/privacy_consent.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start_fixture.h"
#include "support/task_runner.h"
#include "user_data/tracks/recording/recording_panel_flags.h"
#include "user_data/tracks/recording/scripted_device_location.h"
#include "user_data/tracks/recording/track_recorder.h"
#include "user_data/tracks/recording/ui/recording_display.h"
#include "user_data/tracks/recording/ui/recording_display_parts.h"
#include "user_data/tracks/recording/ui/recording_overlay.h"
#include "user_data/tracks/recording/ui/recording_pill.h"
#include "user_data/tracks/recording/ui/recording_status_line.h"

namespace orvane::root {
namespace {

using orvane::testing::runTask;

// A recording started on the running app shows its panel over the home map,
// in every state the user meets: expanded, collapsed, paused, minimised to
// its pill, waiting for the first fix, and a find-center measurement.
class RecordingPanelPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // Past the privacy gate, onto the home map.
    platform::Preferences::instance().setBool(kPrivacyAcceptedKey, true);
    AppStartTest::SetUp();
    // After start-up, which installs the computer's own positioning.
    location = std::make_shared<user_data::ScriptedDeviceLocation>();
    previous = platform::services::setDeviceLocation(location);
    settle();
    // The splash ends before the home map is looked at.
    clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
    settle();
  }
  void TearDown() override {
    if (user_data::trackRecorder().isRecording()) runTask(user_data::trackRecorder().discard());
    AppStartTest::TearDown();
    platform::services::setDeviceLocation(previous);
  }
  // The views have no meta-object of their own: found by their dynamic type.
  template <typename T>
  T* find() const {
    for (QWidget* child : view->findChildren<QWidget*>()) {
      if (auto* typed = dynamic_cast<T*>(child)) return typed;
    }
    return nullptr;
  }
  user_data::RecordingPanel* panel() const { return find<user_data::RecordingPanel>(); }
  user_data::RecordingPill* pill() const { return find<user_data::RecordingPill>(); }

  std::shared_ptr<user_data::ScriptedDeviceLocation> location;
  std::shared_ptr<platform::services::DeviceLocation> previous;
};

TEST_F(RecordingPanelPathTest, TheHomeMapHostsThePanelWhileARecordingRuns) {
  ASSERT_NE(panel(), nullptr) << "the home map hosts the recording overlay";
  EXPECT_FALSE(panel()->isVisible());
  snapshot("recording_panel_idle");

  auto& recorder = user_data::trackRecorder();
  ASSERT_TRUE(runTask(recorder.start(user_data::RecordActivity::walk)));
  settle();
  ASSERT_TRUE(panel()->isVisible());
  // No fix yet: the header says the GPS is awaited.
  snapshot("recording_panel_waiting_for_gps");
  location->fix(47.0, 8.0, 4, 1.4);
  settle();
  EXPECT_EQ(recorder.snapshot()->sampleCount, 1);
  EXPECT_TRUE(panel()->display()->expanded());
  snapshot("recording_panel_expanded");

  panel()->dragBy(panel()->currentHeight());
  panel()->settle();
  settle();
  EXPECT_FALSE(panel()->display()->expanded());
  snapshot("recording_panel_collapsed");

  recorder.setPaused(true);
  settle();
  EXPECT_TRUE(panel()->display()->pauseButton()->isVisible());
  snapshot("recording_panel_paused");
  recorder.setPaused(false);

  user_data::minimiseRecordingPanel();
  settle();
  ASSERT_TRUE(pill()->isVisible());
  EXPECT_FALSE(panel()->isVisible());
  snapshot("recording_panel_pill");
  user_data::expandRecordingPanel();
  settle();
  EXPECT_TRUE(panel()->isVisible());

  runTask(recorder.discard());
  settle();
  EXPECT_FALSE(panel()->isVisible());
  EXPECT_FALSE(pill()->isVisible());

  ASSERT_TRUE(runTask(recorder.start(user_data::RecordActivity::findCenter)));
  settle();
  ASSERT_TRUE(panel()->isVisible());
  // A new recording opens at the full height, whatever the last one was dragged to.
  EXPECT_TRUE(panel()->display()->expanded());
  snapshot("recording_panel_find_center");
}

}  // namespace
}  // namespace orvane::root
