/*
 * Checks that cancelling a token runs its callbacks a single time, in the order they were added,
 * and that the token stays cancelled afterwards, so throwIfCancelled throws from then on.
 */
#include "viewfinder/scene_loading/core/load_cancel_token.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(LoadCancelTokenTest, CancellingRunsEachCallbackOnceInOrder) {
  LoadCancelToken token;
  std::vector<int> ran;
  token.onCancel([&] { ran.push_back(1); });
  token.onCancel([&] { ran.push_back(2); });
  EXPECT_NO_THROW(token.throwIfCancelled());
  token.cancel();
  // The second cancel must leave ran unchanged.
  token.cancel();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(token.cancelled());
  EXPECT_THROW(token.throwIfCancelled(), SceneLoadCancelled);
  // A callback added afterwards runs at once.
  token.onCancel([&] { ran.push_back(3); });
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace orvane::viewfinder
