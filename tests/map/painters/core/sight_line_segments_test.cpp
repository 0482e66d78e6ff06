#include "map/painters/core/sight_line_segments.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

TEST(SightLineSegments, BothPinsInsideDrawOnlyTheMainPiece) {
  const auto segments = sightLineSegments({100, 100}, {300, 200}, 400, 300);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0], (SightLineSegment{{100, 100}, {300, 200}, true}));
}

TEST(SightLineSegments, ACameraOffToTheLeftClipsTheMainPieceAndExtendsBeyondTheScene) {
  const auto segments = sightLineSegments({-1000, 150}, {200, 150}, 400, 300);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0], (SightLineSegment{{-24, 150}, {200, 150}, true}));
  EXPECT_EQ(segments[1], (SightLineSegment{{200, 150}, {424, 150}, false}));
}

TEST(SightLineSegments, ASceneOffScreenExtendsBehindTheCamera) {
  const auto segments = sightLineSegments({200, 150}, {200, 5000}, 400, 300);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0], (SightLineSegment{{200, 150}, {200, 324}, true}));
  EXPECT_EQ(segments[1], (SightLineSegment{{200, 150}, {200, -24}, false}));
}

TEST(SightLineSegments, TheGrownViewIsHalfOpenAndTinyPiecesAreDropped) {
  EXPECT_TRUE(sightLineSegments({50, 50}, {50, 50}, 400, 300).empty());
  EXPECT_TRUE(sightLineSegments({50, 50}, {50.5, 50.5}, 400, 300).size() == 0);
  // A scene exactly on the right edge of the grown view counts as outside:
  // the camera's extension is drawn.
  EXPECT_EQ(sightLineSegments({100, 100}, {424, 100}, 400, 300).size(), 2u);
  EXPECT_EQ(sightLineSegments({100, 100}, {423.5, 100}, 400, 300).size(), 1u);
  // Both pins far off on one side: nothing crosses the view.
  EXPECT_TRUE(sightLineSegments({-5000, -5000}, {-4000, -5000}, 400, 300).empty());
}

}  // namespace
}  // namespace orvane::map
