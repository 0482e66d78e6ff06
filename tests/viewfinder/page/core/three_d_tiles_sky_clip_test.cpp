#include "viewfinder/page/core/three_d_tiles_sky_clip.h"

#include <gtest/gtest.h>

#include <numbers>

namespace orvane::viewfinder {
namespace {

using common::PlanePoint;
using common::PlaneRect;
using user_data::SkyCoverage;
using user_data::SkylinePoint;

constexpr double kDegree = std::numbers::pi / 180;

void expectRects(const TilesSkyClip& clip, const std::vector<PlaneRect>& expected) {
  EXPECT_TRUE(clip.polygon.empty());
  ASSERT_EQ(clip.rectangles.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(clip.rectangles[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(clip.rectangles[i].y, expected[i].y, 1e-9) << i;
    EXPECT_NEAR(clip.rectangles[i].width, expected[i].width, 1e-9) << i;
    EXPECT_NEAR(clip.rectangles[i].height, expected[i].height, 1e-9) << i;
  }
}

TEST(ThreeDTilesSkyClipTest, WithoutReportsTheSkyAboveTheHorizonShows) {
  struct Case {
    double pitch, fov, height;  // the clip's height of a 200 × 100 view
  };
  // 30° up in a 60° view puts the horizon at the bottom edge; 45° down
  // puts it above the top: nothing shows.
  for (const Case& c : {Case{0, 60, 50}, Case{30 * kDegree, 60, 100}, Case{-45 * kDegree, 60, 0}}) {
    expectRects(threeDTilesSkyClip(std::nullopt, std::nullopt, c.pitch, c.fov, 200, 100), {{0, 0, 200, c.height}});
  }
}

TEST(ThreeDTilesSkyClipTest, TheSkylineBoundsTheSkyThreePixelsLower) {
  const TilesSkyClip clip =
      threeDTilesSkyClip(std::nullopt, std::vector<SkylinePoint>{{0.8, 0.5}, {0.2, 0.4}, {1.5, 1.0}}, 0, 60, 100, 100);
  // Sorted by x, clamped into the view, 3 px lower but never below it.
  const std::vector<PlanePoint> expected{{0, 0}, {100, 0}, {100, 100}, {100, 100}, {80, 53}, {20, 43}, {0, 43}};
  EXPECT_EQ(clip.polygon, expected);
  // One point, or a view without size, keeps the whole view.
  expectRects(threeDTilesSkyClip(std::nullopt, std::vector<SkylinePoint>{{0.5, 0.5}}, 0, 60, 100, 80),
              {{0, 0, 100, 80}});
  expectRects(threeDTilesSkyClip(std::nullopt, std::vector<SkylinePoint>{{0.1, 0.5}, {0.9, 0.5}}, 0, 60, 0, 80),
              {{0, 0, 0, 80}});
}

TEST(ThreeDTilesSkyClipTest, TheSkyCoverageWinsAndShowsItsSpansRowByRow) {
  const std::vector<SkylinePoint> skyline{{0.1, 0.5}, {0.9, 0.5}};
  // The unpaired 0.9 and the rows beyond the spans given are left out.
  expectRects(
      threeDTilesSkyClip(SkyCoverage{.rows = 3, .spans = {{0, 0.5}, {0.25, 0.75, 0.9}}}, skyline, 0, 60, 100, 60),
      {{0, 0, 50, 20}, {25, 20, 50, 20}});
  // No rows, or no size: nothing shows.
  expectRects(threeDTilesSkyClip(SkyCoverage{.rows = 0, .spans = {{0, 1}}}, skyline, 0, 60, 100, 60), {});
  expectRects(threeDTilesSkyClip(SkyCoverage{.rows = 1, .spans = {{0, 1}}}, skyline, 0, 60, 100, 0), {});
}

}  // namespace
}  // namespace orvane::viewfinder
