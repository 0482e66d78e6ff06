/*
 * Cuts an imaging window into frames of fixed length with 0.8 s between them, and checks the key
 * that identifies a pass. Times are written as milliseconds after one base instant. The table
 * covers exact fits, windows one millisecond too long and input that must give no frames.
 */
#include "aerospace/station_transits/core/pass_shot_plan.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::aerospace {
namespace {

using base::DateTime;
using base::Duration;

const DateTime kB = DateTime::utc(2026, 7, 1, 21, 30, 0);

DateTime at(int ms) { return kB.add(Duration::milliseconds(ms)); }

TEST(PassShotPlan, TheWindowIsCutIntoFullFramesWithGaps) {
  struct Case {
    const char* what;
    int windowMs;
    Duration length;
    std::vector<PassShotFrame> expected;
  };
  const Duration s30 = Duration::seconds(30);
  for (const Case& c : {
           // Frames start every 30.8 s: at 0, 30.8, 61.6 and 92.4 s. The next would start at 123.2
           // s, after the end, so there are four, and the last runs on to 122.4 s.
           Case{"100 s in 30 s frames", 100'000, s30,
                {{at(0), at(30'000)}, {at(30'800), at(60'800)}, {at(61'600), at(91'600)}, {at(92'400), at(122'400)}}},
           Case{"a window shorter than a frame", 20'000, s30, {{at(0), at(20'000)}}},
           Case{"a window exactly one frame long", 30'000, s30, {{at(0), at(30'000)}}},
           Case{"a window just over one frame", 30'001, s30, {{at(0), at(30'000)}, {at(30'800), at(60'800)}}},
           Case{"an empty window", 0, s30, {}},
           Case{"a window that ends before it starts", -5'000, s30, {}},
           Case{"a frame under 1 ms", 10'000, Duration::microseconds(999), {}},
       }) {
    // The end of the window comes before its start in the argument list.
    const StationPassShotPlan plan = buildPassShotPlan(c.length, at(c.windowMs), kB);
    EXPECT_EQ(plan.frames, c.expected) << c.what;
    // The requested length is kept even when the only frame was shortened to 20 s or there is
    // none.
    EXPECT_EQ(plan.frameLength, c.length) << c.what;
  }
  const StationPassShotPlan four = buildPassShotPlan(s30, at(100'000), kB);
  EXPECT_EQ(firstFrameStart(four), kB);
  EXPECT_EQ(lastFrameEnd(four), at(122'400));
}

TEST(PassShootKey, KeysCompareByNameAndMillisecond) {
  const DateTime start = DateTime::utc(2026, 7, 1, 21, 30, 0, 250);
  const PassShootKey key{.start = start, .objectName = "ISS"};
  EXPECT_EQ(key.keyText(), "ISS|" + std::to_string(start.millisecondsSinceEpoch()));
  EXPECT_EQ(key, (PassShootKey{start.toLocal(), "ISS"}));
  // 250.4 ms falls in the same millisecond as 250 ms, so the keys match.
  EXPECT_EQ(key, (PassShootKey{start.add(Duration::microseconds(400)), "ISS"}));
  EXPECT_NE(key, (PassShootKey{start.add(Duration::milliseconds(1)), "ISS"}));
  EXPECT_NE(key, (PassShootKey{start, "CSS"}));
}

}  // namespace
}  // namespace orvane::aerospace
