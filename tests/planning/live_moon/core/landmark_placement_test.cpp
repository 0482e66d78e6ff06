#include "planning/live_moon/core/landmark_placement.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::planning {
namespace {

constexpr double kDeg = 180.0 / 3.14159265358979323846;
const LunarDiscOrientation kUpright = newDiscOrientation({0, 0, 0}, 0);
const std::set<LunarLandmarkKind> kAllKinds{LunarLandmarkKind::crater, LunarLandmarkKind::mare,
                                            LunarLandmarkKind::mountain};
const LandmarkLocale kEnglish{"en", "", "US"};

const LunarLandmark* landmarkNamed(std::string_view name) {
  for (const LunarLandmark& landmark : lunarLandmarks()) {
    if (landmark.name == name) return &landmark;
  }
  return nullptr;
}

TEST(ProjectLandmark, PutsNorthUpAndEastRightOnAnUprightDisc) {
  const auto centre = projectLandmark(kUpright, 0, 0, 0, 0);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 0, 1e-12);
  EXPECT_NEAR(centre->visibility, 1, 1e-12);
  EXPECT_NEAR(centre->illumination, 1, 1e-12);
  const auto north = projectLandmark(kUpright, 30, 0, 0, 0);
  EXPECT_NEAR(north->y, -0.5, 1e-12);
  const auto east = projectLandmark(kUpright, 0, 30, 0, 0);
  EXPECT_NEAR(east->x, 0.5, 1e-12);
  // Turned by 90 degrees clockwise the north pole points right.
  const auto turned = projectLandmark(newDiscOrientation({0, 0, 0}, 90), 30, 0, 0, 0);
  EXPECT_NEAR(turned->x, 0.5, 1e-12);
  EXPECT_NEAR(turned->y, 0, 1e-12);
  EXPECT_FALSE(projectLandmark(kUpright, 0, 120, 0, 0));
  EXPECT_FALSE(projectLandmark(kUpright, 0, 180, 0, 0));
}

TEST(ProjectLandmark, LightsOnlyTheSunwardHalfAtQuarter) {
  // Bright limb 0 puts the Sun due east of the disc (θ = 90).
  const auto lit = projectLandmark(kUpright, 0, 40, 90, 0);
  EXPECT_NEAR(lit->illumination, std::sin(40 / kDeg), 1e-12);
  const auto dark = projectLandmark(kUpright, 0, -40, 90, 0);
  EXPECT_DOUBLE_EQ(dark->illumination, 0);
}

// A libration in longitude alone that puts one landmark at a chosen
// visibility: cos latitude × cos(longitude − libration) = visibility.
LandmarkSky skySeeing(const LunarLandmark& landmark, double visibility) {
  const double offset = std::acos(visibility / std::cos(landmark.latitude / kDeg)) * kDeg;
  return {newDiscOrientation({landmark.longitude + offset, 0, 0}, 0), 0, 0};
}

TEST(PlaceLandmarks, ShowsALandmarkFromVisibility016AndHidesItBelow) {
  const LunarLandmark* tycho = landmarkNamed("Tycho");
  const std::set<LunarLandmarkKind> craters{LunarLandmarkKind::crater};
  // At full Moon the illumination equals the visibility, so both stay above their limits here.
  const auto shown = placeLandmarks(skySeeing(*tycho, 0.161), craters, tycho, 400, 400, kEnglish);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().placed.landmark, tycho);
  const auto hidden = placeLandmarks(skySeeing(*tycho, 0.159), craters, tycho, 400, 400, kEnglish);
  for (const auto& placement : hidden) EXPECT_NE(placement.placed.landmark, tycho);
}

TEST(PlaceLandmarks, KeepsTheFiveBestAndTheSelectedOneFirst) {
  const LandmarkSky full{kUpright, 0, 0};
  const auto best = placeLandmarks(full, kAllKinds, nullptr, 400, 400, kEnglish);
  ASSERT_EQ(best.size(), 5u);
  for (std::size_t i = 1; i < best.size(); ++i) EXPECT_GE(best[i - 1].placed.score, best[i].placed.score);
  // Grimaldi, far west, scores lowest of all at full Moon but leads once selected.
  const LunarLandmark* grimaldi = landmarkNamed("Grimaldi");
  const auto selected = placeLandmarks(full, kAllKinds, grimaldi, 400, 400, kEnglish);
  ASSERT_EQ(selected.size(), 5u);
  EXPECT_EQ(selected.front().placed.landmark, grimaldi);
  EXPECT_EQ(selected[1].placed.landmark, best[0].placed.landmark);
  EXPECT_DOUBLE_EQ(selected.front().placed.markerX, 200 + std::sin(-68.36 / kDeg) * std::cos(-5.38 / kDeg) * 184);

  EXPECT_TRUE(placeLandmarks(full, {}, grimaldi, 400, 400, kEnglish).empty());
}

TEST(PlaceLandmarks, HidesASelectedLandmarkOnTheNightSide) {
  // Sun due east: every landmark west of the centre is in the night.
  const LunarLandmark* tycho = landmarkNamed("Tycho");
  const auto placements = placeLandmarks({kUpright, 90, 0}, kAllKinds, tycho, 400, 400, kEnglish);
  ASSERT_FALSE(placements.empty());
  for (const auto& placement : placements) {
    EXPECT_NE(placement.placed.landmark, tycho);
    EXPECT_GT(placement.placed.landmark->longitude, 0) << placement.placed.displayName;
  }
}

TEST(LandmarkLabelWidth, CountsCharactersPerScript) {
  EXPECT_DOUBLE_EQ(landmarkLabelWidth("波西多尼", true), 62);
  EXPECT_DOUBLE_EQ(landmarkLabelWidth("Tycho", false), 45);
  EXPECT_DOUBLE_EQ(landmarkLabelWidth("Plato", false), 45);
  EXPECT_DOUBLE_EQ(landmarkLabelWidth("Ab", false), 42);
  EXPECT_DOUBLE_EQ(landmarkLabelWidth("雨海", true), 42);
}

TEST(PlaceLandmarks, AttachesTheLeaderAtTheLabelSideFacingTheMarker) {
  const LandmarkSky full{kUpright, 0, 0};
  const std::set<LunarLandmarkKind> maria{LunarLandmarkKind::mare};
  // In a narrow view the right-edge clamp pushes the long label left of its marker.
  const LunarLandmark* tranquillitatis = landmarkNamed("Mare Tranquillitatis");
  const auto pushed = placeLandmarks(full, maria, tranquillitatis, 200, 400, kEnglish).front();
  EXPECT_DOUBLE_EQ(pushed.labelWidth, 150);
  EXPECT_DOUBLE_EQ(pushed.labelLeft, 45);
  EXPECT_LT(pushed.labelLeft, pushed.placed.markerX);
  EXPECT_DOUBLE_EQ(pushed.leaderEndX, pushed.labelLeft + pushed.labelWidth);
  EXPECT_DOUBLE_EQ(pushed.leaderEndY, pushed.labelTop + 12);
  // With room the label sits right of the marker and the leader meets its left end.
  const auto free = placeLandmarks(full, maria, tranquillitatis, 1000, 1000, kEnglish).front();
  EXPECT_DOUBLE_EQ(free.labelLeft, free.placed.markerX + 28);
  EXPECT_DOUBLE_EQ(free.leaderEndX, free.labelLeft);
  // A view too small for the label keeps it at the top-left margins.
  const auto cramped = placeLandmarks(full, maria, tranquillitatis, 100, 20, kEnglish).front();
  EXPECT_DOUBLE_EQ(cramped.labelLeft, 5);
  EXPECT_DOUBLE_EQ(cramped.labelTop, 4);
}

}  // namespace
}  // namespace orvane::planning
