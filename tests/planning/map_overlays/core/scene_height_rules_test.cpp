/*
 * Checks how a scene's height is taken from nearby objects. A search extent in degrees is worked
 * out around the point, shared markers are turned into candidates with a limited radius, and the
 * nearest candidate that covers the point and carries a usable value is chosen. The chosen height
 * is then clamped.
 */
#include "planning/map_overlays/core/scene_height_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

const common::GeoPoint kAt{45, 6};

TEST(SceneHeightRules, SearchExtentOf80Metres) {
  const auto extent = sceneHeightSearchExtent(kAt);
  EXPECT_DOUBLE_EQ(extent.latitude, 0.0007186489399928135);
  // A degree of longitude shrinks with the cosine of the latitude, so the extent grows to about
  // 0.00102 degrees at 45. At the pole the cosine is almost 0; the result of 80 equals a divisor
  // of 1, which keeps the extent finite.
  EXPECT_DOUBLE_EQ(extent.longitude, 80 / (111320 * std::cos(45 * M_PI / 180)));
  EXPECT_DOUBLE_EQ(sceneHeightSearchExtent({90, 0}).longitude, 80);
}

TEST(SceneHeightRules, SharedMarkersBecomeCandidates) {
  // A marker with neither a height nor a base has nothing to offer and gives no candidate.
  EXPECT_FALSE(sharedSceneCandidate("Tower", kAt, std::nullopt, std::nullopt, false, 50, 10));
  const auto wide = sharedSceneCandidate("Tower", kAt, 30, std::nullopt, false, 200, 10);
  ASSERT_TRUE(wide);
  // The radius is held between 5 and 80: 200 becomes 80, and 2 becomes 5 below.
  EXPECT_EQ(wide->radius, 80);
  EXPECT_EQ(sharedSceneCandidate("Tower", kAt, 30, std::nullopt, false, 2, 10)->radius, 5);
  const auto blank = sharedSceneCandidate("  ", kAt, std::nullopt, 3, false, 50, 10);
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->title, "Marker");
  EXPECT_EQ(blank->height, 0);
  EXPECT_EQ(blank->bottomHeight, 3);
  EXPECT_EQ(blank->seaLevelBase, std::nullopt);
  const auto seaLevel = sharedSceneCandidate("Deck", kAt, 12, 430, true, 50, 10);
  // The flag decides which field receives the base, so 430 above sea level is never read as 430
  // above ground.
  EXPECT_EQ(seaLevel->seaLevelBase, 430);
  EXPECT_EQ(seaLevel->bottomHeight, std::nullopt);
}

TEST(SceneHeightRules, TheNearestCoveringCandidateWins) {
  const SceneHeightCandidate base{.title = "b", .point = kAt, .height = 0, .distance = 4, .radius = 5, .bottomHeight = 3};
  const SceneHeightCandidate far{.title = "far", .point = kAt, .height = 20, .distance = 30, .radius = 25};
  const SceneHeightCandidate noValue{.title = "none", .point = kAt, .height = 0, .distance = 1, .radius = 5,
                                     .bottomHeight = 0};
  const SceneHeightCandidate near{.title = "near", .point = kAt, .height = 20, .distance = 4, .radius = 80};
  // Height 0 with a base above ground stays; no height and no base goes; beyond its radius goes.
  EXPECT_EQ(chooseSceneHeightCandidate({far, noValue, base})->title, "b");
  EXPECT_EQ(sceneHeightOf(*chooseSceneHeightCandidate({base})), 0);
  // Equal distances: the smaller radius.
  EXPECT_EQ(chooseSceneHeightCandidate({near, base})->title, "b");
  EXPECT_FALSE(chooseSceneHeightCandidate({far, noValue}));
  SceneHeightCandidate seaLevel = noValue;
  // Any sea-level base counts as a value, even a negative one, whereas a base of 0 above ground
  // does not.
  seaLevel.seaLevelBase = -2;
  EXPECT_EQ(chooseSceneHeightCandidate({seaLevel})->title, "none");
  SceneHeightCandidate unknown = noValue;
  // NaN is not treated like a height of 0: the candidate is kept.
  unknown.height = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(chooseSceneHeightCandidate({unknown}));
}

TEST(SceneHeightRules, SceneHeightIsClamped) {
  EXPECT_EQ(sceneHeightOf({.height = 12000}), 10000);
  EXPECT_EQ(sceneHeightOf({.height = -3}), 0);
  EXPECT_EQ(sceneHeightOf({.height = 42.5}), 42.5);
}

}  // namespace
}  // namespace orvane::planning
