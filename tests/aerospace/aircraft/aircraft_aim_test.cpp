/*
 * Runs aimAtSelectedAircraft with actions that record their calls, and checks that it aims only
 * from a usable observer location but passes the aircraft on to be followed in either case.
 */
#include "aerospace/aircraft/aircraft_aim.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/geo/geodesy.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

// Both callbacks hold a pointer to this object, so it must stay in place until the task given them
// has ended.
struct Recorded {
  std::vector<std::pair<double, double>> aims;
  std::vector<FollowedAircraft> followed;
  AircraftAimActions actions() {
    return {[this](double az, double el) -> QCoro::Task<> {
              aims.emplace_back(az, el);
              co_return;
            },
            [this](const FollowedAircraft& aircraft) { followed.push_back(aircraft); }};
  }
};

TEST(AircraftAim, AimsFromTheObserverAtTheAircraftsAltitudeAndFollowsIt) {
  Recorded recorded;
  const common::GeoPoint observer{47.0, 8.0};
  orvane::testing::runTask(aimAtSelectedAircraft(observer, "4b1805", 47.1, 8.1, 10000, recorded.actions()));
  // The altitude goes in as feet and comes out as metres: 10000 * 0.3048 = 3048. The observer is
  // taken at height 0.
  const common::LookAngles expected = common::lookAnglesTo(47.0, 8.0, 0, 47.1, 8.1, 3048);
  ASSERT_EQ(recorded.aims.size(), 1u);
  EXPECT_DOUBLE_EQ(recorded.aims[0].first, expected.azimuth);
  EXPECT_DOUBLE_EQ(recorded.aims[0].second, expected.elevation);
  EXPECT_GT(recorded.aims[0].second, 0) << "an aircraft 3 km up nearby is above the horizon";
  ASSERT_EQ(recorded.followed.size(), 1u);
  EXPECT_EQ(recorded.followed[0], (FollowedAircraft{"4b1805", 3048, 47.1, 8.1}));
}

TEST(AircraftAim, WithoutAnObserverLocationItOnlyFollows) {
  for (const std::optional<common::GeoPoint>& observer :
       {std::optional<common::GeoPoint>{}, std::optional<common::GeoPoint>{common::GeoPoint{0, 0}}}) {
    Recorded recorded;
    orvane::testing::runTask(aimAtSelectedAircraft(observer, "a1", 1, 2, 1000, recorded.actions()));
    EXPECT_TRUE(recorded.aims.empty());
    ASSERT_EQ(recorded.followed.size(), 1u);
    EXPECT_DOUBLE_EQ(recorded.followed[0].altitudeM, 304.8);
  }
  // Latitude 0 with longitude 0.5 is a real place on the equator, so a check of one coordinate
  // alone would lose the aim.
  Recorded offAxis;
  orvane::testing::runTask(aimAtSelectedAircraft(common::GeoPoint{0, 0.5}, "a2", 1, 2, 1000, offAxis.actions()));
  EXPECT_EQ(offAxis.aims.size(), 1u) << "only exactly (0, 0) counts as no location";
}

}  // namespace
}  // namespace orvane::aerospace
