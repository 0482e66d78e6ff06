/*
 * Checks that bursts of change notices lead to one delayed call. A debouncer listens to a notifier
 * for one kind of item, restarts its wait on each matching notice and ignores other kinds.
 * Destroying it drops a waiting call. The tests use real time, so their waits are longer than the
 * delay.
 */
#include "user_data/lists/user_data_change_debouncer.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "support/async_test_helpers.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;

TEST(UserDataChangeDebouncerTest, BurstOfItsKindRunsOnceAfterTheLast) {
  UserDataChangeNotifier changes;
  int runs = 0;
  QElapsedTimer sinceLast;
  qint64 ranAfter = -1;
  UserDataChangeDebouncer debouncer(changes, OrvaneUserDataKind::marker, [&] {
    ++runs;
    ranAfter = sinceLast.elapsed();
  });
  for (int i = 0; i < 3; ++i) {
    changes.publishChangedKinds({OrvaneUserDataKind::marker});
    // Restarted with each notice, so the callback measures from the last one and not from the
    // first.
    sinceLast.start();
    testing::runLoopFor(100ms);
    // A change of plans in between neither runs nor restarts it.
    if (i == 1) changes.publishChangedKinds({OrvaneUserDataKind::plan});
  }
  ASSERT_TRUE(testing::runLoopUntil([&] { return runs > 0; }, 5s));
  // The three notices are 100 ms apart; a call timed from the first would come too early here.
  EXPECT_GE(ranAfter, 300);
  // Leaves time for a wrong second call to show up.
  testing::runLoopFor(400ms);
  EXPECT_EQ(runs, 1);
}

TEST(UserDataChangeDebouncerTest, OtherKindsAndDisposalRunNothing) {
  UserDataChangeNotifier changes;
  int runs = 0;
  {
    UserDataChangeDebouncer debouncer(changes, OrvaneUserDataKind::plan, [&] { ++runs; });
    changes.publishChangedKinds({OrvaneUserDataKind::marker, OrvaneUserDataKind::track});
    testing::runLoopFor(400ms);
    EXPECT_FALSE(debouncer.pending());
    // A notice may name several kinds; one match among them is enough.
    changes.publishChangedKinds({OrvaneUserDataKind::plan, OrvaneUserDataKind::marker});
    ASSERT_TRUE(testing::runLoopUntil([&] { return debouncer.pending(); }, 5s));
  }
  // Gone with a reload pending: it never runs, and later changes reach nobody.
  changes.publishChangedKinds({OrvaneUserDataKind::plan});
  testing::runLoopFor(500ms);
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace orvane::user_data
