/*
 * Follows the live track line from start-up into a recording. Installing the ports has to attach
 * the recorder step before the bootstrap is scheduled, and one pumped frame then starts the line.
 * A recording fed by a scripted location is started, minimised, expanded and discarded, with the
 * panel flag and the line's visibility read in between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "home/timers/post_first_frame_bootstrap.h"
#include "map/overlays/live_track/live_track_line.h"
#include "platform/core/frame_scheduler.h"
#include "platform/services/device_location.h"
#include "root/startup/install_ports.h"
#include "support/task_runner.h"
#include "user_data/tracks/recording/recording_panel_flags.h"
#include "user_data/tracks/recording/scripted_device_location.h"
#include "user_data/tracks/recording/track_recorder.h"

namespace orvane::root {
namespace {

// After the first frame the bootstrap starts the live path line, which from
// then on keeps the recording panel's flags in step with the app's recorder.
TEST(LiveTrackLineStart, TheFirstFrameStartsTheLineThatFollowsTheRecorder) {
  installPorts();
  ASSERT_TRUE(home::postFirstFrameAttachments().contains(home::PostFirstFrameStep::trackRecorder));
  home::schedulePostFirstFrameBootstrap();
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_TRUE(map::LiveTrackLine::instance().started());

  auto location = std::make_shared<user_data::ScriptedDeviceLocation>();
  // The earlier location service is kept so that the last statement can put it back, once the
  // discarded recording no longer needs the scripted one.
  const auto previous = platform::services::setDeviceLocation(location);
  auto& recorder = user_data::trackRecorder();
  ASSERT_TRUE(orvane::testing::runTask(recorder.start(user_data::RecordActivity::walk)));
  EXPECT_TRUE(user_data::recordingPanelOpen().value());
  user_data::minimiseRecordingPanel();
  EXPECT_FALSE(map::LiveTrackLine::instance().lineVisible());
  user_data::expandRecordingPanel();
  EXPECT_TRUE(user_data::recordingPanelOpen().value());
  EXPECT_TRUE(map::LiveTrackLine::instance().lineVisible());
  // Discarding ends the recording and closes the panel flag without a separate call.
  orvane::testing::runTask(recorder.discard());
  EXPECT_FALSE(user_data::recordingPanelOpen().value());
  platform::services::setDeviceLocation(previous);
}

}  // namespace
}  // namespace orvane::root
