#include "aerospace/satellites/core/ground_track_segments.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane::aerospace {
namespace {

// Samples along the equator one degree apart, visible where `visible` says,
// with a jump of the longitude by 360 degrees from sample `jumpAt` on.
std::vector<GroundTrackSample> track(std::size_t count, const std::vector<int>& visible, std::size_t jumpAt = 1000) {
  std::vector<GroundTrackSample> samples;
  for (std::size_t i = 0; i < count; ++i) {
    const double lng = 170.0 + static_cast<double>(i) - (i >= jumpAt ? 360.0 : 0.0);
    samples.push_back({{0, lng}, std::find(visible.begin(), visible.end(), static_cast<int>(i)) != visible.end()});
  }
  return samples;
}

TEST(GroundTrackPiece, CutAtVisibilityChangesSharingTheSample) {
  // Visible from sample 0 to 10, dark from 11: the visible stretches end at
  // stretch 9 (samples 9-10), so the piece ends at 10 and the next starts there.
  std::vector<int> lit;
  for (int i = 0; i <= 10; ++i) lit.push_back(i);
  const auto pieces = groundTrackPiecesOf(track(20, lit));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_TRUE(pieces[0].visible);
  EXPECT_EQ(pieces[0].points.size(), 11u);
  EXPECT_EQ(pieces[0].points.back(), (LatLngPair{0, 180}));
  EXPECT_FALSE(pieces[1].visible);
  EXPECT_EQ(pieces[1].points.front(), pieces[0].points.back());
  EXPECT_EQ(pieces[1].points.size(), 10u);
}

TEST(GroundTrackPiece, TheAntimeridianDropsTheStretchAcrossIt) {
  // All dark: one piece per side of the jump, the two ends in different pieces.
  const auto pieces = groundTrackPiecesOf(track(20, {}, 11));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_FALSE(pieces[0].visible);
  EXPECT_FALSE(pieces[1].visible);
  EXPECT_EQ(pieces[0].points.size(), 11u);
  EXPECT_EQ(pieces[1].points.size(), 9u);
  EXPECT_EQ(pieces[0].points.back()[1], 180);
  EXPECT_EQ(pieces[1].points.front()[1], 181 - 360);
  // A single sample before a jump at the very start forms no piece; the
  // piece after it takes the visibility of its own first stretch.
  const auto late = groundTrackPiecesOf(track(5, {1, 2, 3, 4}, 1));
  ASSERT_EQ(late.size(), 1u);
  EXPECT_EQ(late[0].points.size(), 4u);
  EXPECT_TRUE(late[0].visible);
  // A jump before the last sample leaves that sample alone: no piece.
  const auto end = groundTrackPiecesOf(track(4, {}, 3));
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0].points.size(), 3u);
  EXPECT_TRUE(groundTrackPiecesOf(track(1, {0})).empty());
}

}  // namespace
}  // namespace orvane::aerospace
