/*
 * Checks the token that stops a terrain build: cancelling marks it for code that polls, and runs
 * the registered callbacks for code that has to be told.
 */
#include "viewfinder/scene/core/terrain_build_token.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(TerrainBuildToken, CancellingWithoutCallbacksOnlyMarksIt) {
  TerrainBuildToken token;
  EXPECT_FALSE(token.cancelled());
  EXPECT_NO_THROW(token.throwIfCancelled());
  cancelTerrainMeshBuild(token);
  EXPECT_TRUE(token.cancelled());
  EXPECT_EQ(token.cancelCallbackCount(), 0u);
  EXPECT_THROW(token.throwIfCancelled(), TerrainBuildCancelled);
}

TEST(TerrainBuildToken, EachCancellationRunsTheCallbacksInOrderAndKeepsThem) {
  TerrainBuildToken token;
  std::vector<int> ran;
  token.addCancelCallback([&] { ran.push_back(1); });
  const auto second = token.addCancelCallback([&] { ran.push_back(2); });
  token.addCancelCallback([&] { ran.push_back(3); });
  // Removal goes by the id that adding returned; the other two keep their order and stay
  // registered after each cancellation.
  token.removeCancelCallback(second);
  cancelTerrainMeshBuild(token);
  cancelTerrainMeshBuild(token);
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 1, 3}));
  EXPECT_EQ(token.cancelCallbackCount(), 2u);
}

TEST(TerrainBuildToken, ACallbackMayRemoveOthersWhileTheCancellationRuns) {
  TerrainBuildToken token;
  std::vector<int> ran;
  TerrainBuildToken::CallbackId later = 0;
  // The id is captured by reference because the second callback does not exist yet. On the second
  // cancellation this removes an id already gone, which must do no harm.
  token.addCancelCallback([&] {
    ran.push_back(1);
    token.removeCancelCallback(later);
  });
  later = token.addCancelCallback([&] { ran.push_back(2); });
  cancelTerrainMeshBuild(token);  // runs over the set as it stood
  cancelTerrainMeshBuild(token);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 1}));
}

}  // namespace
}  // namespace orvane::viewfinder
