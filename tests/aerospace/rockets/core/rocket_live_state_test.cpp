/*
 * Checks how a rocket's state is read from its ascent track at a given second, and the launch
 * choice and radius that go with it. One track is followed from its samples through the
 * interpolated state to the caption text. Where nothing fits, such as an empty track or no launch
 * in the window, the result is empty.
 */
#include "aerospace/rockets/core/rocket_live_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::aerospace {
namespace {

AscentTrackSample sampleAt(double seconds, double altitudeKm, double latitude, double longitude) {
  return {.altitudeKm = altitudeKm, .latitude = latitude, .longitude = longitude, .timeS = seconds};
}

const RocketAscentTrack kTrack{.confidence = TrajConfidence::numerical,
                               .samples = {sampleAt(0, 0, 28.0, -80.0), sampleAt(80, 20, 28.2, -79.6),
                                           sampleAt(100, 40, 28.4, -79.2), sampleAt(300, 150, 29.0, -76.0)}};

TEST(RocketLiveState, InterpolatesBetweenSamplesAndHoldsAtTheEnds) {
  // 90 s is halfway between the samples at 80 s and 100 s, so the values are plain means: altitude
  // (20 + 40) / 2 = 30 km.
  const auto mid = rocketStateAt(kTrack, 90);
  ASSERT_TRUE(mid);
  EXPECT_NEAR(mid->position.latitude, 28.3, 1e-12);
  EXPECT_NEAR(mid->position.longitude, -79.4, 1e-12);
  EXPECT_NEAR(mid->altitudeKm, 30, 1e-12);
  EXPECT_EQ(mid->seconds, 90);
  EXPECT_EQ(rocketMarkerCaption(*mid, false).substr(0, 8), "T+90s | ");
  EXPECT_EQ(rocketMarkerCaption(*mid, false), "T+90s | 30 km");
  EXPECT_EQ(rocketMarkerCaption(*mid, true), "T+90s | 19 mi");

  const auto before = rocketStateAt(kTrack, -120);
  ASSERT_TRUE(before);
  EXPECT_EQ(before->seconds, 0);
  EXPECT_EQ(before->position, (common::GeoPoint{28.0, -80.0}));
  EXPECT_EQ(rocketMarkerCaption(*before, false), "T+0s | 0 km");
  // A state held at the start still has a heading: the first segment runs 0.2 degrees north and
  // 0.4 east, hence between 0 and 90.
  EXPECT_GT(before->heading, 0);
  EXPECT_LT(before->heading, 90);

  const auto after = rocketStateAt(kTrack, 1000);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->seconds, 300);
  EXPECT_EQ(after->altitudeKm, 150);
  EXPECT_FALSE(rocketStateAt({}, 10));
}

TEST(RocketLiveState, LongitudesRunTheShortWayAcrossTheAntimeridian) {
  const RocketAscentTrack track{.samples = {sampleAt(0, 100, 0, 179), sampleAt(10, 100, 0, -179)}};
  const auto state = rocketStateAt(track, 5);
  ASSERT_TRUE(state);
  // Halfway may come out as 180 or -180, the same meridian. A plain mean of 179 and -179 would
  // give 0.
  EXPECT_NEAR(std::abs(state->position.longitude), 180, 1e-9);
  EXPECT_NEAR(state->heading, 90, 1e-6);
}

TEST(RocketLiveState, FifteenDegreeRadiusAtOneHundredKilometres) {
  // 6471 is the Earth's radius plus 100 km. The arc cosine is about 18.01 degrees, and less 15
  // leaves 3.01.
  const double expected = std::acos(6371.0 / 6471.0 * std::cos(15 * std::numbers::pi / 180)) * 180 / std::numbers::pi - 15;
  EXPECT_NEAR(fifteenDegreeRadius(100), expected, 1e-12);
  EXPECT_NEAR(fifteenDegreeRadius(100), 3.01, 0.01);
}

TEST(RocketLiveState, LiveModePicksTheLaunchNearestInTimeWithinItsWindow) {
  constexpr std::int64_t kNow = 1'800'000'000'000;
  constexpr std::int64_t kMinute = 60'000;
  const auto launch = [](std::string id, std::optional<std::int64_t> at, bool pad = true) {
    RocketLaunch made;
    made.id = std::move(id);
    if (at) made.net = base::DateTime::fromMillisecondsSinceEpoch(*at, true);
    // Only the latitude is withheld, so one missing coordinate is enough to rule a launch out.
    made.padLatitude = pad ? std::optional(28.5) : std::nullopt;
    made.padLongitude = -80.6;
    return made;
  };
  struct Case {
    const char* name;
    std::vector<RocketLaunch> launches;
    std::optional<std::size_t> expected;
  };
  // Expected values are indices into launches. In the tie b and c are both 10 minutes off, and the
  // earlier one in the list wins.
  const Case cases[] = {
      {"50 min ahead is a candidate", {launch("a", kNow + 50 * kMinute)}, 0},
      {"25 min past is not", {launch("a", kNow - 25 * kMinute)}, std::nullopt},
      {"window ends are included", {launch("a", kNow + 60 * kMinute), launch("b", kNow - 20 * kMinute)}, 1},
      {"no time or no pad", {launch("a", std::nullopt), launch("b", kNow, false)}, std::nullopt},
      {"nearest wins, first on a tie",
       {launch("a", kNow + 30 * kMinute), launch("b", kNow - 10 * kMinute), launch("c", kNow + 10 * kMinute)}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(pickLiveLaunch(c.launches, kNow), c.expected) << c.name;
}

}  // namespace
}  // namespace orvane::aerospace
