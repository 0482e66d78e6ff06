#include "viewfinder/panorama/core/panorama_scene_status.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::viewfinder {
namespace {

using Status = PanoramaSceneStatus;

struct StatusCase {
  const char* name;
  PanoramaStatusInputs inputs;
  Status expected;
};

TEST(PanoramaSceneStatusTest, FollowsTheFiveRulesInOrder) {
  const std::vector<StatusCase> cases = {
      // Off the synthetic background nothing else counts; on it a current panorama is ready.
      {"street view over a current panorama",
       {.syntheticBackground = false, .panoramaHeld = true, .sceneKeyCurrent = true},
       Status::unsupported},
      {"street view while rendering", {.syntheticBackground = false, .rendering = true}, Status::unsupported},
      {"synthetic over a current panorama", {.panoramaHeld = true, .sceneKeyCurrent = true}, Status::ready},
      // A full render shows as rendering even over a panorama; a sky-only one does not.
      {"full render over a current panorama",
       {.rendering = true, .panoramaHeld = true, .sceneKeyCurrent = true},
       Status::rendering},
      {"sky-only render over a current panorama",
       {.rendering = true, .skyOnlyRerender = true, .panoramaHeld = true, .sceneKeyCurrent = true},
       Status::ready},
      {"sky-only render over an old panorama",
       {.rendering = true, .skyOnlyRerender = true, .panoramaHeld = true},
       Status::stale},
      // A held panorama is ready or stale by its scene key; an earlier failure does not matter.
      {"panorama of another scene", {.panoramaHeld = true, .sceneKeyCurrent = false}, Status::stale},
      {"current panorama after a failed render",
       {.panoramaHeld = true, .sceneKeyCurrent = true, .lastRenderFailed = true},
       Status::ready},
      // Without a panorama and not rendering: failed or none.
      {"nothing after a failed render", {.lastRenderFailed = true}, Status::failed},
      {"nothing yet", {}, Status::none},
      {"a key without a panorama means nothing", {.sceneKeyCurrent = true}, Status::none},
      // A sky-only render without a panorama still renders.
      {"sky-only render without a panorama", {.rendering = true, .skyOnlyRerender = true}, Status::rendering},
      {"sky-only render without a panorama after a failure",
       {.rendering = true, .skyOnlyRerender = true, .lastRenderFailed = true},
       Status::rendering},
      {"full render after a failure", {.rendering = true, .lastRenderFailed = true}, Status::rendering},
  };
  for (const StatusCase& c : cases) {
    EXPECT_EQ(panoramaSceneStatus(c.inputs), c.expected) << c.name;
  }
}

TEST(PanoramaRenderScaleTest, KeepsThePanoramaWithin4096Across) {
  EXPECT_DOUBLE_EQ(panoramaRenderScale(800), 1.0);
  EXPECT_DOUBLE_EQ(panoramaRenderScale(2048), 1.0);
  EXPECT_DOUBLE_EQ(panoramaRenderScale(2049), 4096.0 / 4098.0);
  EXPECT_DOUBLE_EQ(panoramaRenderScale(4096), 0.5);
  EXPECT_DOUBLE_EQ(panoramaRenderScale(0), 1.0);
  // A denser screen captures at its own ratio while 2 x height x ratio fits
  // 4096: 1024 x 2 fits exactly, 1025 x 2 is lowered to 4096 / 2050.
  EXPECT_DOUBLE_EQ(panoramaRenderScale(800, 2), 2.0);
  EXPECT_DOUBLE_EQ(panoramaRenderScale(1024, 2), 2.0);
  EXPECT_DOUBLE_EQ(panoramaRenderScale(1025, 2), 4096.0 / 2050.0);
  EXPECT_DOUBLE_EQ(panoramaRenderScale(600, 1.5), 1.5);
  EXPECT_DOUBLE_EQ(panoramaRenderScale(0, 2), 2.0);
}

}  // namespace
}  // namespace orvane::viewfinder
