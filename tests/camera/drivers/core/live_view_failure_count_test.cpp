/*
 * Exercises the counter that decides which live view failures are logged and when polling stops.
 * The caller passes a reason and whether the body has ever shown a frame; the answer carries log
 * lines, a give-up flag and a stream error. A frame resets the count.
 */
#include "camera/drivers/core/live_view_failure_count.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

// With frames seen before, 120 failures in a row produce lines at 1, 2, 3, 40, 80 and 120.
TEST(LiveViewFailureCount, TheFirstThreeAndEvery40thFailureAreLogged) {
  LiveViewFailureCount count("canon");
  for (int n = 1; n <= 120; ++n) {
    const LiveViewFailureNote note = count.noteFailure("no JPEG in 12B frame", true);
    const bool logged = n <= 3 || n % 40 == 0;
    ASSERT_EQ(note.lines.size(), logged ? 1u : 0u) << n;
    if (logged) {
      EXPECT_EQ(note.lines[0], "ridizu[canon]: live view frame failed (" + std::to_string(n) + "): no JPEG in 12B frame");
    }
    EXPECT_FALSE(note.giveUp) << n << ": a body that has shown frames keeps polling";
  }
}

TEST(LiveViewFailureCount, ABodyThatNeverShowedAFrameIsGivenUpAtTheEighth) {
  LiveViewFailureCount count("fuji");
  for (int n = 1; n <= 7; ++n) EXPECT_FALSE(count.noteFailure("r", false).giveUp) << n;
  // At the eighth failure the closing line replaces the usual numbered one, and the reason travels
  // in streamError instead.
  const LiveViewFailureNote eighth = count.noteFailure("GetObject never returned a frame", false);
  EXPECT_TRUE(eighth.giveUp);
  EXPECT_EQ(eighth.lines, std::vector<std::string>{"ridizu[fuji]: live view unavailable on this body, polling stopped"});
  EXPECT_EQ(eighth.streamError, "live view unavailable: GetObject never returned a frame");
  EXPECT_FALSE(count.noteFailure("r", false).giveUp) << "the ninth does not give up again";
}

TEST(LiveViewFailureCount, AFrameClearsTheCountAndReportsTheRecovery) {
  LiveViewFailureCount count("canon");
  EXPECT_EQ(count.noteFrame(100), std::nullopt) << "nothing to recover from";
  count.noteFailure("r", false);
  count.noteFailure("r", false);
  EXPECT_EQ(count.noteFrame(5120), "ridizu[canon]: live view recovered (5120B jpeg)");
  EXPECT_EQ(count.failures(), 0);
  // Counting restarts at 1 after the recovery, so this failure is among the first three and is
  // logged again.
  EXPECT_EQ(count.noteFailure("again", false).lines.at(0), "ridizu[canon]: live view frame failed (1): again");
}

}  // namespace
}  // namespace orvane::camera
