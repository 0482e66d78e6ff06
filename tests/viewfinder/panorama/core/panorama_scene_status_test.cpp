#include "viewfinder/panorama/core/panorama_scene_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

using S = PanoramaSceneStatus;

TEST(PanoramaSceneStatusTest, FollowsTheRenderAndTheHeldPanorama) {
  struct Case {
    std::string name;
    PanoramaSceneStatusInputs in;
    S expected;
  };
  const std::vector<Case> cases = {
      {"street view, whatever is held",
       {.syntheticBackground = false, .hasScene = true, .sceneKeyMatches = true},
       S::unsupported},
      {"street view while rendering", {.syntheticBackground = false, .rendering = true}, S::unsupported},
      {"full render over a held panorama",
       {.rendering = true, .hasScene = true, .sceneKeyMatches = true},
       S::rendering},
      {"full render, nothing held", {.rendering = true}, S::rendering},
      {"sky-only re-render keeps a ready panorama",
       {.rendering = true, .skyOnlyRerender = true, .hasScene = true, .sceneKeyMatches = true},
       S::ready},
      {"sky-only re-render over a stale panorama",
       {.rendering = true, .skyOnlyRerender = true, .hasScene = true, .sceneKeyMatches = false},
       S::stale},
      {"sky-only re-render with nothing held", {.rendering = true, .skyOnlyRerender = true}, S::rendering},
      {"held, same scene", {.hasScene = true, .sceneKeyMatches = true}, S::ready},
      {"held, another mesh", {.hasScene = true, .sceneKeyMatches = false}, S::stale},
      {"held after a failure", {.hasScene = true, .sceneKeyMatches = true, .lastRenderFailed = true}, S::ready},
      {"nothing held, last render failed", {.lastRenderFailed = true}, S::failed},
      {"nothing held, never rendered", {}, S::none},
  };
  for (const Case& c : cases) EXPECT_EQ(panoramaSceneStatus(c.in), c.expected) << c.name;
}

TEST(PanoramaSceneStatusTest, RenderScaleKeepsThePanoramaWithin4096Across) {
  // 2 x height x scale is the panorama's width.
  EXPECT_DOUBLE_EQ(panoramaRenderScale(800), 1.0);
  EXPECT_DOUBLE_EQ(panoramaRenderScale(2048), 1.0);
  EXPECT_DOUBLE_EQ(panoramaRenderScale(2049), 4096.0 / 4098.0);
  EXPECT_DOUBLE_EQ(panoramaRenderScale(4096), 0.5);
  EXPECT_DOUBLE_EQ(panoramaRenderScale(0), 1.0);
}

}  // namespace
}  // namespace orvane::viewfinder
