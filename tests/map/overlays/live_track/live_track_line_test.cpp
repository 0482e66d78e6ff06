/*
 * Checks that the line of a running recording follows the recorder's samples and the state of the
 * recording panel. A scripted fix goes to the recorder, the live line picks up the kept sample and
 * writes a polyline into the map model, and the tests look for it there. Two shared flags, open
 * and minimised, decide whether the line shows; starting, minimising and discarding a recording
 * change them.
 */
#include "map/overlays/live_track/live_track_line.h"

#include <gtest/gtest.h>

#include "map/state/home_map_controller.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/recording/recording_panel_flags.h"
#include "user_data/tracks/recording/scripted_device_location.h"
#include "user_data/tracks/recording/track_recorder.h"
#include "user_data/tracks/settled_track_index.h"

namespace orvane::map {
namespace {

using orvane::testing::runTask;
using user_data::recordingPanelMinimised;
using user_data::recordingPanelOpen;

// A live line over its own recorder, fed by a scripted location and a clock
// the test moves, drawing on a map model of its own.
class LiveTrackLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The flags are shared by the whole process, so they are reset before the line starts to
    // follow them.
    recordingPanelMinimised().setValue(false);
    recordingPanelOpen().setValue(false);
    line.start();
  }
  // A kept walk sample `metres` north of the start.
  void sample(double metres) {
    // The clock moves on before the fix arrives, so each sample is one second later than the last.
    now = now + base::Duration::seconds(1);
    // Dividing by 111195.08 metres per degree turns the distance into latitude, so 10 m is about
    // 0.00009 degrees.
    location.fix(47 + metres / 111195.08, 8, 5);
  }
  // Finds the line by its id and returns null when it is not on the map. The pointer leads into
  // the model's own list, so ask again after a sample or a flag change.
  const MapPolyline* drawn() const {
    const auto& polylines = controller.items().polylines();
    for (const auto& polyline : polylines) {
      if (polyline.id == LiveTrackLine::kLineId) return &polyline;
    }
    return nullptr;
  }

  user_data::ScriptedDeviceLocation location;
  base::DateTime now = base::DateTime::utc(2024, 5, 3, 7);
  user_data::SettledTrackIndex index{user_data::userDataSyncService()};
  // The recorder gets its surroundings as functions that read this fixture when called, which is
  // why moving `now` takes effect at once. Location, clock and index are declared before it for
  // that reason.
  user_data::TrackRecorder recorder{
      {.location = [this]() -> platform::services::DeviceLocation& { return location; },
       .utcNow = [this] { return now; },
       .wait = {},
       .index = [this]() -> user_data::TrackIndex& { return index; },
       .preferences = {}}};
  HomeMapController controller;
  // Declared last, so the line is destroyed before the recorder and controller it was given.
  LiveTrackLine line{recorder, controller};
};

TEST_F(LiveTrackLineTest, TheLineAppearsWithTheSecondSampleAndGrowsWithEachOne) {
  ASSERT_TRUE(runTask(recorder.start(user_data::RecordActivity::walk)));
  EXPECT_TRUE(recordingPanelOpen().value());
  sample(0);
  EXPECT_EQ(drawn(), nullptr);  // one sample: no line
  sample(10);
  const MapPolyline* polyline = drawn();
  ASSERT_NE(polyline, nullptr);
  EXPECT_EQ(polyline->points.size(), 2u);
  EXPECT_EQ(polyline->colour, 0xFF22C55Eu);
  EXPECT_EQ(polyline->width, 5);
  EXPECT_EQ(polyline->drawingOrder, 55);
  // The line is the one overlay entry in the model; a growing line must replace its entry instead
  // of adding another.
  EXPECT_EQ(controller.items().overlayShapes().size(), 1u);
  sample(20);
  EXPECT_EQ(drawn()->points.size(), 3u);
  // The drawn end is compared with the recorder's own sample and not with the scripted fix, so the
  // test holds even if the recorder adjusts positions.
  EXPECT_DOUBLE_EQ(drawn()->points.back().latitude, recorder.samplesSnapshot().back().latitude);
  runTask(recorder.discard());
  EXPECT_EQ(drawn(), nullptr);
  EXPECT_FALSE(recordingPanelOpen().value());
}

TEST_F(LiveTrackLineTest, MinimisingHidesTheLineAndExpandingRedrawsEverySample) {
  ASSERT_TRUE(runTask(recorder.start(user_data::RecordActivity::walk)));
  sample(0);
  sample(10);
  ASSERT_NE(drawn(), nullptr);
  recordingPanelMinimised().setValue(true);  // what minimiseRecordingPanel sets
  EXPECT_FALSE(recordingPanelOpen().value());
  EXPECT_FALSE(line.lineVisible());
  EXPECT_EQ(drawn(), nullptr);
  // Samples keep being recorded while the line is hidden. Expanding must therefore draw from the
  // recorder's full list: two samples from before and two from meanwhile make four points.
  sample(20);
  sample(30);
  EXPECT_EQ(drawn(), nullptr);
  recordingPanelMinimised().setValue(false);
  EXPECT_TRUE(recordingPanelOpen().value());
  ASSERT_NE(drawn(), nullptr);
  EXPECT_EQ(drawn()->points.size(), 4u);
  runTask(recorder.discard());
}

TEST_F(LiveTrackLineTest, EndingWhileMinimisedResetsBothFlags) {
  ASSERT_TRUE(runTask(recorder.start(user_data::RecordActivity::walk)));
  // Minimising has already closed the panel, so discarding has to clear the minimised flag as
  // well. If it stayed set, the next recording would begin with its line hidden.
  recordingPanelMinimised().setValue(true);
  runTask(recorder.discard());
  EXPECT_FALSE(recordingPanelMinimised().value());
  EXPECT_FALSE(recordingPanelOpen().value());
  EXPECT_TRUE(line.lineVisible());  // the next recording opens with the full panel and its line
}

TEST_F(LiveTrackLineTest, StartingTwiceFollowsOnce) {
  // SetUp has already started the line, so this is the second start.
  line.start();
  int changes = 0;
  auto listening = recordingPanelOpen().addListener([&] { ++changes; });
  ASSERT_TRUE(runTask(recorder.start(user_data::RecordActivity::walk)));
  // One change for opening and, after the discard, one for closing; a start that upset the flags
  // would add to the count.
  EXPECT_EQ(changes, 1);
  runTask(recorder.discard());
  EXPECT_EQ(changes, 2);
}

TEST(RecordingPanelFlagsTest, MinimiseAndExpandSetBothFlags) {
  // This test has no fixture, so it sets the shared open flag itself to make sure that minimising
  // really changes it. Both flags are false again at the end.
  recordingPanelOpen().setValue(true);
  user_data::minimiseRecordingPanel();
  EXPECT_TRUE(recordingPanelMinimised().value());
  EXPECT_FALSE(recordingPanelOpen().value());
  user_data::expandRecordingPanel();
  EXPECT_FALSE(recordingPanelMinimised().value());
  EXPECT_FALSE(recordingPanelOpen().value());  // the app's recorder is idle: nothing to open
}

}  // namespace
}  // namespace orvane::map
