/*
 * Checks the pure geometry of two framing controls: a logarithmic slider track that shows a window
 * around its value, and the boxes drawn in the preview. The window spans a quarter of the value to
 * four times the value, cut to the allowed range, and positions from 0 to 1 map to distances
 * inside it. The preview boxes come from fill fractions of the frame, with limits in pixels.
 */
#include <gtest/gtest.h>

#include "planning/exposure/framing/core/framing_preview_layout.h"
#include "planning/exposure/framing/core/log_distance_track.h"

namespace orvane::planning {
namespace {

TEST(LogDistanceTrack, WindowsAroundValues) {
  const struct {
    double value, min, max, low, high;
  } cases[] = {
      {100, 0.5, 50000, 25, 400},    {300, 0.5, 50000, 75, 1200},  {4000, 0.01, 5000, 1000, 5000},
      {5000, 0.01, 5000, 1250, 5000}, {0.02, 0.01, 5000, 0.01, 0.08}, {0.5, 0.5, 0.5, 0.5, 2},
  };
  for (const auto& c : cases) {
    // 4000 would reach 16000 and is cut at 5000. When the range has no width, as with 0.5 to 0.5,
    // the window still ends at four times the value.
    const LogDistanceWindow w = logWindowAround(c.value, c.min, c.max);
    EXPECT_DOUBLE_EQ(w.low, c.low) << c.value;
    EXPECT_DOUBLE_EQ(w.high, c.high) << c.value;
  }
}

TEST(LogDistanceTrack, PositionsAndValuesAreInverse) {
  const LogDistanceWindow w{25, 400};
  // log(100 / 25) / log(400 / 25) = log 4 / log 16 = 0.5.
  EXPECT_DOUBLE_EQ(logTrackPosition(w, 100), 0.5);
  EXPECT_DOUBLE_EQ(logTrackPosition(w, 10), 0) << "clamped to the window";
  EXPECT_DOUBLE_EQ(logTrackPosition(w, 1000), 1);
  EXPECT_NEAR(logTrackValue(w, 0.5), 100, 1e-9);
  EXPECT_NEAR(logTrackValue(w, 1), 400, 1e-9);
  EXPECT_NEAR(logTrackValue(w, logTrackPosition(w, 300)), 300, 1e-9);
  // Equal ends make the logarithm of their ratio zero, so the position cannot come from the
  // division.
  EXPECT_DOUBLE_EQ(logTrackPosition({5, 5}, 5), 0.5) << "a window without width";
  // A drag ending at 300 m re-centres the window there.
  const LogDistanceWindow after = logWindowAround(logTrackValue(w, logTrackPosition(w, 300)), 0.5, 50000);
  EXPECT_NEAR(after.low, 75, 1e-9);
  EXPECT_NEAR(after.high, 1200, 1e-9);
}

TEST(FramingPreviewLayout, SubjectAndSilhouetteBoxes) {
  // A portrait person: 0.343 × 0.8 of a 120 × 180 frame.
  const FramingPreviewBoxes boxes = framingPreviewBoxes(120, 180, 0.343, 0.8, 0.5 / 1.75);
  EXPECT_NEAR(boxes.subject.width, 41.16, 1e-9);
  EXPECT_NEAR(boxes.subject.height, 144, 1e-9);
  EXPECT_NEAR(boxes.subject.left, (120 - 41.16) / 2, 1e-9);
  EXPECT_NEAR(boxes.subject.top, 18, 1e-9);
  // The subject box is slightly wider than 0.5 / 1.75 asks for, so its height sets the
  // silhouette's size.
  EXPECT_NEAR(boxes.silhouette.width, 144 * 0.5 / 1.75, 1e-9);
  EXPECT_NEAR(boxes.silhouette.height, 144, 1e-9);
  // Too small keeps 6 px, too large stops 2 px inside each edge.
  const FramingPreviewBoxes tiny = framingPreviewBoxes(200, 100, 0.001, 0.001, 2);
  EXPECT_DOUBLE_EQ(tiny.subject.width, 6);
  EXPECT_DOUBLE_EQ(tiny.subject.height, 6);
  EXPECT_DOUBLE_EQ(tiny.silhouette.height, 3);
  const FramingPreviewBoxes full = framingPreviewBoxes(200, 100, 1, 1, 2);
  EXPECT_DOUBLE_EQ(full.subject.left, 2);
  EXPECT_DOUBLE_EQ(full.subject.width, 196);
  EXPECT_DOUBLE_EQ(full.subject.top, 2);
  EXPECT_DOUBLE_EQ(full.subject.height, 96);
  EXPECT_DOUBLE_EQ(previewFrameAspect(0.1), 0.3);
  EXPECT_DOUBLE_EQ(previewFrameAspect(10), 4);
  EXPECT_DOUBLE_EQ(previewFrameAspect(1.5), 1.5);
}

}  // namespace
}  // namespace orvane::planning
