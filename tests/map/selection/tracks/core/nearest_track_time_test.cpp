#include "map/selection/tracks/core/nearest_track_time.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

using user_data::KmlPoint;
using user_data::TrackTimeline;

KmlPoint at(double lat, double lon, std::optional<std::int64_t> ms = std::nullopt) {
  return KmlPoint{.latitude = lat, .longitude = lon, .time = ms};
}

TEST(NearestTrackTimeTest, WithinThreeKilometres) {
  // 0.1 degree east in 100 s along the equator, placed 500 s on.
  const TrackTimeline timeline{.samples = {at(0, 0, 0), at(0, 0.1, 100'000)}, .start = 500'000, .end = 600'000};
  auto time = nearestTrackTime({0.01, 0.05}, timeline);
  ASSERT_TRUE(time);
  EXPECT_EQ(*time, 550'000);
  // 2.9 km off the line is in, 3.1 km is not.
  EXPECT_TRUE(nearestTrackTime({2.9 / 110.574, 0.05}, timeline));
  EXPECT_FALSE(nearestTrackTime({3.1 / 110.574, 0.05}, timeline));
}

TEST(NearestTrackTimeTest, UntimedSamplesAreSpreadOverTheSpan) {
  const TrackTimeline untimed{.samples = {at(0, 0), at(0, 0.1)}, .start = 0, .end = 100'000};
  EXPECT_EQ(nearestTrackTime({0, 0.025}, untimed), 25'000);
  EXPECT_FALSE(nearestTrackTime({0, 0}, TrackTimeline{.samples = {at(0, 0, 0)}})) << "one sample";
}

}  // namespace
}  // namespace orvane::map
