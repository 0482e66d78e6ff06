/*
 * Publishes time-lapse requests into one shared slot and checks what a listener sees and what the
 * slot holds afterwards. The slot and its generation counter outlive each test, so expectations on
 * generations are relative to the counter read beforehand.
 */
#include "planning/photo_calculators/panorama/vr_request_slots.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace orvane::planning {
namespace {

TEST(VrTimelapseRequestSlot, EachPublicationHasTheNextGenerationAndReachesTheListenersAtOnce) {
  std::vector<int> seen;
  // The callback gets no argument and reads the slot itself, so a generation is recorded only if
  // the new value is already in place when listeners run.
  const auto handle = vrTimelapseRequestSlot().addListener([&] {
    if (const auto& request = vrTimelapseRequestSlot().value()) seen.push_back(request->generation);
  });
  // With a counter at 4, the two identical publications must give 5 and 6.
  const int before = timelapseRequestCounter();
  publishTimelapseVrRequest(1'750'000'000'000, 1'750'003'600'000, 10, TimelapseBody::sun, 120, false);
  publishTimelapseVrRequest(1'750'000'000'000, 1'750'003'600'000, 10, TimelapseBody::sun, 120, false);
  EXPECT_EQ(seen, (std::vector<int>{before + 1, before + 2})) << "the same settings twice play twice";

  const TimelapseVrRequest& request = *vrTimelapseRequestSlot().value();
  EXPECT_EQ(request.startMs, 1'750'000'000'000);
  EXPECT_EQ(request.endMs, 1'750'003'600'000);
  EXPECT_EQ(request.playbackSeconds, 10);
  EXPECT_EQ(request.body, TimelapseBody::sun);
  EXPECT_EQ(request.frameCount, 120);
  EXPECT_TRUE(request.loop);
  EXPECT_TRUE(request.jumpToStart);
  EXPECT_FALSE(request.keepWhenStopped);
}

TEST(VrTimelapseRequestSlot, PlaybackBelowOneAndQuietRequests) {
  // These three become 1, while 0.5 further down is kept: the replacement is for values that are
  // not positive, not a minimum of one second.
  for (const double seconds : {-5.0, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
    publishTimelapseVrRequest(0, 1000, seconds, TimelapseBody::none, std::nullopt, false);
    EXPECT_EQ(vrTimelapseRequestSlot().value()->playbackSeconds, 1.0) << seconds;
  }
  publishTimelapseVrRequest(0, 1000, 0.5, TimelapseBody::moon, std::nullopt, true);
  const TimelapseVrRequest& quiet = *vrTimelapseRequestSlot().value();
  EXPECT_EQ(quiet.playbackSeconds, 0.5);
  EXPECT_FALSE(quiet.loop);
  EXPECT_FALSE(quiet.jumpToStart);
  EXPECT_TRUE(quiet.keepWhenStopped);
  EXPECT_FALSE(quiet.frameCount);
}

}  // namespace
}  // namespace orvane::planning
