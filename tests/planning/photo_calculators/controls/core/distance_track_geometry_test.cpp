/*
 * Checks what is placed along the distance tracks: tick marks, labels, posts and stack bands.
 * Positions come from a logarithmic scale that starts at x 26 and ends 12 px before the right
 * edge, so a width of 238 leaves a handy 200 px. Expected values are either worked out by hand or
 * taken from sliderXOf, which keeps bands and slider on the same scale.
 */
#include "planning/photo_calculators/controls/core/distance_track_geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::planning {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(DistanceTicks, ListsAndLabels) {
  EXPECT_EQ(kFocusTrackTicks, (std::array<double, 16>{0.3, 0.5, 1, 2, 3, 5, 10, 20, 30, 50, 100, 200, 500, 1000, 2000, 5000}));
  EXPECT_EQ(kNearFarTrackTicks,
            (std::array<double, 17>{0.05, 0.1, 0.2, 0.3, 0.5, 1, 2, 3, 5, 10, 20, 30, 50, 100, 200, 500, 1000}));
  const struct {
    double v;
    const char* text;
  } cases[] = {{1000, "1k"}, {5000, "5k"}, {1500, "1.5k"}, {2000, "2k"}, {0.5, "0.5"}, {2, "2"},   {20, "20"},
               {2.5, "2.5"}, {999, "999"},  {10, "10"},     {0.3, "0.3"}, {0.1, "0.1"}, {0.05, "0.05"}};
  // From 1000 up the value is divided by 1000 and gets a "k"; 999 is still written out.
  for (const auto& c : cases) EXPECT_EQ(formatDistanceTick(c.v), c.text) << c.v;
}

TEST(DistanceTicks, OnlyTicksInRangeAndThirtyPixelsApartAreDrawn) {
  // lo 1, hi 100 on a 200 px scale: 1 at 26, 2 at 56.1, 3 at 73.7, 5 at 95.9, 10 at 126 ...
  const auto ticks = visibleTicks(kFocusTrackTicks, {1, 100}, 238);
  std::vector<double> metres;
  for (const auto& t : ticks) metres.push_back(t.metres);
  // The gap is measured from the last tick drawn, not from the last one in the list. After 2 at
  // 56.1, the 3 at 73.7 is too close and is dropped, while 5 at 95.9 is 39.8 px from the 2 and
  // stays.
  EXPECT_EQ(metres, (std::vector<double>{1, 2, 5, 10, 20, 50, 100}));
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_GE(ticks[i].x - ticks[i - 1].x, 30);
  // A wide card draws every tick in range, never 0.3, 0.5 or 200 and above.
  const auto wide = visibleTicks(kFocusTrackTicks, {1, 100}, 2000);
  EXPECT_EQ(wide.size(), 9u);
  EXPECT_EQ(wide.front().metres, 1);
  EXPECT_EQ(wide.back().metres, 100);
}

TEST(DistanceLabels, StayWithinTheirRoom) {
  // The label is centred on its x, then held inside its room: 100 − 20 / 2 = 90, while 295 − 10 =
  // 285 is pulled back to 298 − 20 = 278.
  EXPECT_DOUBLE_EQ(clampedLabelLeft(100, 20, 0, 300), 90);
  EXPECT_DOUBLE_EQ(clampedLabelLeft(5, 20, 0, 300), 0);
  EXPECT_DOUBLE_EQ(clampedLabelLeft(295, 20, 2, 298), 278);
}

TEST(FocusTrackPosts, SkipTheFocusMarkerAndBlurWithDistanceFromTheZone) {
  const double w = 194;  // posts at 32 + 10 j
  // After the width come the base line y, then the near, focus and far positions in pixels.
  // Sixteen posts fit between 32 and 182.
  const auto posts = focusTrackPosts(w, 110, 90, 102, 130);
  ASSERT_EQ(posts.size(), 15u) << "the post at 102 stands under the focus marker";
  for (const auto& p : posts) EXPECT_GE(std::abs(p.x - 102), 7);
  EXPECT_DOUBLE_EQ(posts.front().x, 32);
  // Post height falls from 22 px at x 26 to 10 px at the end of the 156 px scale. The first post
  // is 6 px in, so it is about 21.5 px high.
  EXPECT_DOUBLE_EQ(posts.front().top, 110 - (22 - 12 * (6.0 / 156)));
  EXPECT_DOUBLE_EQ(posts.back().top, 110 - 10) << "the last post is 10 px high";
  for (const auto& p : posts) {
    const bool inZone = p.x >= 90 && p.x <= 130;
    EXPECT_EQ(p.sharp, inZone) << p.x;
    const double d = inZone ? 0 : (p.x < 90 ? 90 - p.x : p.x - 130);
    // Blur grows by 1 for every 13 px outside the zone: the post at 140 is 10 px out and gets
    // about 0.77.
    EXPECT_DOUBLE_EQ(p.sigma, std::min(d / 13, 4.5)) << p.x;
  }
  // 58.5 px and more outside the zone is the full blur; within 5.2 px it draws sharp-edged (σ ≤ 0.4).
  EXPECT_DOUBLE_EQ(focusTrackPosts(w, 110, 91, 102, 130).front().sigma, 4.5) << "59 px out";
  const auto near = focusTrackPosts(w, 110, 87, 150, 120);  // the post at 82 is 5 px left of the zone
  for (const auto& p : near) {
    if (p.x == 82) EXPECT_LE(p.sigma, 0.4);
  }
}

TEST(StackSlices, BandsAlternateAndStopAtAnOpenEnd) {
  const DistanceBounds b{1, 100};
  const double w = 238;
  // Each stop ends one slice and begins the next, the first starting at 1.5. The infinite stop
  // closes its slice at the end of the scale, and the 50 after it is not used.
  const auto slices = stackSlices(b, w, 1.5, {2, 3, kInf, 50});
  ASSERT_EQ(slices.size(), 3u);
  EXPECT_DOUBLE_EQ(slices[0].from, sliderXOf(b, w, 1.5));
  EXPECT_DOUBLE_EQ(slices[0].to, sliderXOf(b, w, 2));
  EXPECT_DOUBLE_EQ(slices[1].from, slices[0].to);
  EXPECT_DOUBLE_EQ(slices[2].to, w - 12);
  EXPECT_TRUE(slices[0].strong);
  EXPECT_FALSE(slices[1].strong);
  EXPECT_TRUE(slices[2].strong);
  EXPECT_TRUE(stackSlices(b, w, 1.5, {}).empty());
}

}  // namespace
}  // namespace orvane::planning
