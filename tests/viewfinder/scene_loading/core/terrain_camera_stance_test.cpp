#include "viewfinder/scene_loading/core/terrain_camera_stance.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(TerrainCameraStance, TheGroundComesFromTheProbeThenTheGridThenTheFallback) {
  EXPECT_EQ(terrainCameraStance({.probedGround = 10, .gridGround = 20, .fallbackGround = 30}).ground, 10);
  EXPECT_EQ(terrainCameraStance({.gridGround = 20, .fallbackGround = 30}).ground, 20);
  const TerrainCameraStance fallback = terrainCameraStance({.fallbackGround = 30});
  EXPECT_EQ(fallback.ground, 30);
  EXPECT_TRUE(fallback.groundKnown);
  const TerrainCameraStance none = terrainCameraStance({});
  EXPECT_FALSE(none.groundKnown);
  EXPECT_EQ(none.ground, 0);
  EXPECT_EQ(none.cameraElevation, 0);
  EXPECT_EQ(none.eyeAltitude, 1.5);
}

TEST(TerrainCameraStance, CameraAndEyeAgainstTheGround) {
  const struct {
    const char* what;
    TerrainCameraInputs in;
    double camera, eye;
  } cases[] = {
      // 20 m above 500 m ground: taken as stated; the eye 1.5 m above it.
      {"above", {.gridGround = 500, .statedElevation = 520}, 520, 521.5},
      // 0.5 m above counts as above; 0.4 m is raised to the ground... which it is above anyway.
      {"half a metre up", {.gridGround = 500, .statedElevation = 500.5}, 500.5, 502},
      {"just under half a metre", {.gridGround = 500, .statedElevation = 500.4}, 500.4, 501.9},
      // 3 m under the ground: raised to it unless the setting keeps it down.
      {"buried", {.gridGround = 500, .statedElevation = 497}, 500, 501.5},
      {"buried, kept", {.flattenBelowGround = true, .gridGround = 500, .statedElevation = 497}, 497, 498.5},
      // With an eye of 4 m the buried camera's eye clears the ground: its base stays the stated one.
      {"buried, tall eye", {.gridGround = 500, .statedElevation = 497, .eyeHeight = 4}, 500, 501},
      {"unknown ground", {.statedElevation = 497}, 497, 498.5},
      // The eye height is at least 0.5 m.
      {"short eye", {.gridGround = 500, .eyeHeight = 0.2}, 500, 500.5},
      {"eye of 2 m", {.gridGround = 500, .eyeHeight = 2}, 500, 502},
  };
  for (const auto& c : cases) {
    const TerrainCameraStance stance = terrainCameraStance(c.in);
    EXPECT_DOUBLE_EQ(stance.cameraElevation, c.camera) << c.what;
    EXPECT_DOUBLE_EQ(stance.eyeAltitude, c.eye) << c.what;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
