#include "user_data/sync/user_data_change_notifier.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/async_test_helpers.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runLoopUntil;
using Kinds = std::set<OrvaneUserDataKind>;

TEST(UserDataChangeNotifierTest, WritesOfOneTurnReachTheListenersWithAllTheirKinds) {
  UserDataChangeNotifier notifier;
  std::vector<Kinds> seen;
  const auto listening = notifier.addListener([&] { seen.push_back(notifier.changedKinds()); });
  notifier.publishChangedKinds({OrvaneUserDataKind::track});
  notifier.publishChangedKinds({});  // nothing written
  notifier.publishChangedKinds({OrvaneUserDataKind::marker});
  ASSERT_TRUE(runLoopUntil([&] { return !seen.empty(); }));
  EXPECT_EQ(seen, (std::vector<Kinds>{{OrvaneUserDataKind::marker, OrvaneUserDataKind::track}}));
  EXPECT_EQ(notifier.revision(), 2);
  // A later turn starts afresh.
  notifier.publishChangedKinds({OrvaneUserDataKind::plan});
  ASSERT_TRUE(runLoopUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen.back(), Kinds{OrvaneUserDataKind::plan});
  EXPECT_FALSE(notifier.hasChangesOfKind(OrvaneUserDataKind::track));
}

}  // namespace
}  // namespace orvane::user_data
