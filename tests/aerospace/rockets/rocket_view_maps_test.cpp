#include "aerospace/rockets/rocket_view_maps.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(RocketViewMaps, StartEmptyAndAnswerImportedTracksByLaunch) {
  RocketViewMaps maps;
  EXPECT_TRUE(maps.byLaunch.empty());
  EXPECT_EQ(externalAscentTrack(maps, "falcon-1"), std::nullopt);
  maps.externalAscentTracks = {{"falcon-1", {{0, 28.5, -80.6, 0}, {60, 28.6, -80.3, 12}}}};
  const auto track = externalAscentTrack(maps, "falcon-1");
  ASSERT_TRUE(track.has_value());
  EXPECT_EQ(track->size(), 2u);
  EXPECT_DOUBLE_EQ(track->back().altitudeKm, 12);
  EXPECT_EQ(externalAscentTrack(maps, "other"), std::nullopt);
  EXPECT_TRUE(emptyTrajectoryMap().empty()) << "every call gives a map of its own";
}

}  // namespace
}  // namespace orvane::aerospace
