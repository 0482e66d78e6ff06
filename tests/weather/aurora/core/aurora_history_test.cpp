/*
 * Checks how a list of oval frames is shortened for playing and how a moment is matched to the
 * nearest frame. The helpers place frames at whole minutes after kStart and turn results back into
 * minutes, so expected values can be read as plain numbers. The thinning tests pass lists in and
 * compare what is kept; the index test uses a list already in time order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weather/aurora/core/aurora_history.h"

namespace orvane::weather {
namespace {

const base::DateTime kStart = base::DateTime::utc(2026, 3, 1, 0);

// Without a url the minutes name the picture, so frameAt(20) ends in f20.jpg and frames at
// different times differ in both fields.
AuroraFrame frameAt(int minutes, std::string url = {}) {
  return AuroraFrame{.time = kStart.add(base::Duration::minutes(minutes)),
                     .imageUrl = url.empty() ? "https://swpc.test/f" + std::to_string(minutes) + ".jpg" : url};
}

// n frames ten minutes apart, oldest first.
std::vector<AuroraFrame> framesOf(int n) {
  std::vector<AuroraFrame> frames;
  for (int i = 0; i < n; ++i) frames.push_back(frameAt(10 * i));
  return frames;
}

// The inverse of frameAt. For lists made by framesOf, a result divided by ten is the frame's index
// in the input.
std::vector<int> minutesOf(const std::vector<AuroraFrame>& frames) {
  std::vector<int> minutes;
  for (const AuroraFrame& frame : frames) {
    minutes.push_back(static_cast<int>(frame.time.difference(kStart).inMinutes()));
  }
  return minutes;
}

TEST(ThinAuroraFrames, KeepsUpToNinetyFramesSortedAndWithoutRepeatedTimes) {
  std::vector<AuroraFrame> frames = {frameAt(20), frameAt(0, "archived"), frameAt(10), frameAt(0, "noaa")};
  const std::vector<AuroraFrame> thinned = thinAuroraFrames(frames);
  EXPECT_EQ(minutesOf(thinned), (std::vector<int>{0, 10, 20}));
  EXPECT_EQ(thinned[0].imageUrl, "archived") << "of two frames with one time the first in sorted order stays";

  EXPECT_EQ(thinAuroraFrames(framesOf(90)).size(), 90u) << "90 frames are not thinned";
  EXPECT_TRUE(thinAuroraFrames({}).empty());
}

TEST(ThinAuroraFrames, StridesLongListsAndKeepsTheNewestFrame) {
  struct Case {
    int frames;
    std::size_t kept;
    int last;  // index of the last frame kept
  };
  // 91: step 2 gives 0, 2, ... 90 (the newest); 92: step 2 gives 0 ... 90 and
  // the newest frame 91 is added; 181: step 3 gives 0 ... 180 (the newest).
  for (const Case& c : {Case{91, 46, 90}, Case{92, 47, 91}, Case{181, 61, 180}, Case{200, 68, 199}}) {
    // For 200 frames step 3 gives 0, 3, ... 198, which are 67 frames, and the newest frame 199
    // makes 68.
    const std::vector<AuroraFrame> thinned = thinAuroraFrames(framesOf(c.frames));
    EXPECT_EQ(thinned.size(), c.kept) << c.frames << " frames";
    EXPECT_EQ(minutesOf(thinned).back(), 10 * c.last) << c.frames << " frames";
    // The newest frame is added after striding, so the result may exceed the limit by one.
    EXPECT_LE(thinned.size(), kMaxAuroraAnimationFrames + 1);
  }
  const std::vector<int> minutes = minutesOf(thinAuroraFrames(framesOf(92)));
  EXPECT_EQ(minutes[1], 20) << "every second frame";
  // Entry 45 is input frame 90, the last one the stride reaches; the added frame 91 follows after
  // ten minutes instead of twenty.
  EXPECT_EQ(minutes[45], 900);
  EXPECT_EQ(minutes[46], 910);
}

TEST(NearestFrameIndex, PicksTheClosestFrameAndTheEarlierOnATie) {
  const std::vector<AuroraFrame> frames = framesOf(4);  // 0, 10, 20, 30 minutes
  // Takes fractions of a minute. The 64-bit type is needed, as 9000 minutes are 540,000,000,000
  // microseconds.
  const auto at = [](double minutes) {
    return kStart.add(base::Duration::microseconds(static_cast<std::int64_t>(minutes * 60e6)));
  };
  EXPECT_EQ(nearestFrameIndex(frames, at(-600)), 0u);
  EXPECT_EQ(nearestFrameIndex(frames, at(10)), 1u);
  EXPECT_EQ(nearestFrameIndex(frames, at(14.9)), 1u);
  EXPECT_EQ(nearestFrameIndex(frames, at(15)), 1u) << "exactly between two frames: the earlier";
  EXPECT_EQ(nearestFrameIndex(frames, at(15.1)), 2u);
  EXPECT_EQ(nearestFrameIndex(frames, at(9000)), 3u);
  // An empty list also answers 0, which is no valid index there, so a caller has to check for
  // emptiness before using it.
  EXPECT_EQ(nearestFrameIndex({}, at(0)), 0u);
}

}  // namespace
}  // namespace orvane::weather
