/*
 * Runs the bootstrap that follows the first frame with attachments that record their names, then
 * checks the order, the steps left out and the handling of a failure. The fixture catches
 * framework errors in a list, while the timing is read from the captured log and the performance
 * timeline.
 */
#include "home/timers/post_first_frame_bootstrap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/framework_error.h"
#include "platform/services/performance_timeline.h"
#include "support/log_capture.h"

namespace orvane::home {
namespace {

class PostFirstFrameBootstrapTest : public ::testing::Test {
 protected:
  // Collects the reported errors in place of the current handler, so a test can count them and
  // read their library and context.
  void SetUp() override {
    platform::setFrameworkErrorHandler([this](const platform::FrameworkErrorDetails& details) {
      reported.push_back(details);
    });
  }
  // The handler captures this fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { platform::setFrameworkErrorHandler({}); }
  // Every attachment, each recording its name when it runs; `failing` throws.
  // Set last step first: the run order is the steps', not the setting order.
  PostFirstFrameAttachments recordingAttachments(const std::string& failing = {}) {
    PostFirstFrameAttachments port;
    // The returned function copies the names because it runs after this method has returned. It
    // throws before recording, so a failing step never appears in the list of those that ran.
    const auto step = [this, failing](std::string name) {
      return [this, failing, name] {
        if (name == failing) throw std::runtime_error(name + " failed");
        ran.push_back(name);
      };
    };
    port[PostFirstFrameStep::buildingAreas] = step("buildings");
    port[PostFirstFrameStep::trackRecorder] = step("recorder");
    port[PostFirstFrameStep::trackOverlay] = step("tracks");
    port[PostFirstFrameStep::userMarkerLayer] = step("markers");
    port[PostFirstFrameStep::liveAircraftLayer] = step("aircraft layer");
    port[PostFirstFrameStep::overlaySelectionWatcher] = step("overlay selection");
    port[PostFirstFrameStep::liveSatelliteLayer] = step("satellites");
    port[PostFirstFrameStep::rocketTrajectoryLayer] = step("rockets");
    port[PostFirstFrameStep::stationTransitLayer] = step("stations");
    port[PostFirstFrameStep::eclipseOverlay] = step("eclipse");
    port[PostFirstFrameStep::liveAircraftStarted] = step("started");
    port[PostFirstFrameStep::liveAircraftFeed] = step("feed");
    return port;
  }

  std::vector<std::string> ran;
  std::vector<platform::FrameworkErrorDetails> reported;
};

TEST_F(PostFirstFrameBootstrapTest, AttachesInOrderAndLogsTheTime) {
  testing::LogCapture log;
  runPostFirstFrameBootstrap(recordingAttachments());
  EXPECT_EQ(ran, (std::vector<std::string>{"feed", "started", "eclipse", "stations", "rockets", "satellites",
                                           "overlay selection", "aircraft layer", "markers", "tracks", "recorder",
                                           "buildings"}));
  EXPECT_TRUE(reported.empty());
  EXPECT_TRUE(log.contains("[startup] post-first-frame bootstrap "));
}

TEST_F(PostFirstFrameBootstrapTest, MissingFeaturesAreSkipped) {
  PostFirstFrameAttachments port = recordingAttachments();
  // A feature can be missing in two ways, as an absent key or as an empty function. Both are
  // skipped, so 12 steps less 2 leave 10.
  port.erase(PostFirstFrameStep::eclipseOverlay);
  port[PostFirstFrameStep::buildingAreas] = {};
  runPostFirstFrameBootstrap(port);
  EXPECT_EQ(ran.size(), 10u);
  // With no attachments at all the run must still finish without throwing.
  runPostFirstFrameBootstrap({});
}

TEST_F(PostFirstFrameBootstrapTest, AFailingAttachmentIsReportedSkipsTheRestAndIsThrownAgainAfterTheTimeLog) {
  testing::LogCapture log;
  // The timeline is shared by the process; clearing it lets the test expect exactly one span from
  // this run.
  platform::services::performanceTimeline().clear();
  // Rockets are the fifth step, so four names are recorded and satellites and the later ones never
  // run. The same error must reach the handler once and the caller as an exception.
  EXPECT_THROW(runPostFirstFrameBootstrap(recordingAttachments("rockets")), std::runtime_error);
  const auto spans = platform::services::performanceTimeline().recentSpans();
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].name, "home_post_first_frame_bootstrap");
  EXPECT_TRUE(spans[0].arguments.contains("elapsedMs"));
  EXPECT_EQ(ran, (std::vector<std::string>{"feed", "started", "eclipse", "stations"}));
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].library, "home bootstrap");
  EXPECT_EQ(reported[0].context, "during post-first-frame bootstrap");
  EXPECT_TRUE(log.contains("[startup] post-first-frame bootstrap ")) << "the time is logged also after a failure";
}

}  // namespace
}  // namespace orvane::home
