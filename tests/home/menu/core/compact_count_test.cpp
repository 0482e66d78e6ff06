/*
 * Tables of inputs and exact outputs for the small rules behind the home menu: short counts, menu
 * width and version text, and the account sync line with its button. The functions are called with
 * plain values, so no widget or account is needed.
 */
#include "home/menu/core/compact_count.h"

#include <gtest/gtest.h>

#include "home/menu/core/account_sync_status.h"
#include "home/menu/core/home_menu_layout.h"

namespace orvane::home {
namespace {

TEST(FormatCompactCount, EachRangeHasItsUnitAndPrecision) {
  // The range is picked from the number before rounding: 9'960'000 is still below ten million,
  // keeps its one decimal and reads 10.0M. Thousands are cut, so 999'999 stays 999K, while whole
  // millions are rounded, so 999'999'999 reads 1000M.
  const struct {
    std::int64_t n;
    const char* text;
  } cases[] = {{-5, "-5"},           {0, "0"},           {99'999, "99999"},      {100'000, "100K"},
               {999'999, "999K"},    {1'000'000, "1.0M"}, {1'234'567, "1.2M"},    {9'950'000, "9.9M"},
               {9'960'000, "10.0M"}, {10'000'000, "10M"}, {12'345'678, "12M"},    {999'999'999, "1000M"},
               {1'000'000'000, "1.0B"}, {1'500'000'000, "1.5B"}, {25'000'000'000, "25B"}};
  for (const auto& c : cases) EXPECT_EQ(formatCompactCount(c.n), c.text) << c.n;
}

TEST(HomeMenuLayout, WidthAndVersionLine) {
  EXPECT_DOUBLE_EQ(homeMenuWidth(300), 252);
  // 252 of 300 is 84 percent; the same share of 453 would be 380.52, so the cap of 380 has just
  // taken hold.
  EXPECT_DOUBLE_EQ(homeMenuWidth(453), 380);
  EXPECT_DOUBLE_EQ(homeMenuWidth(1600), 380);
  EXPECT_EQ(homeMenuVersionText("1.2.0", ""), "v1.2.0");
  EXPECT_EQ(homeMenuVersionText("1.2.0", "45"), "v1.2.0+45");
  // Without a version the build number is not shown alone.
  EXPECT_EQ(homeMenuVersionText("", "45"), "");
}

TEST(AccountSyncStatus, TheFirstRuleThatAppliesNamesTheLine) {
  using S = AccountSyncStage;
  // Facts are stage, sync enabled, online and pending count. Rows that match several conditions
  // fix the precedence: running wins over paused, paused over offline, and offline over failed.
  const struct {
    AccountSyncFacts facts;
    AccountSyncStatus status;
  } cases[] = {
      {{S::idle, true, true, 0}, {"home_menu_sync_all_synced"}},
      {{S::idle, true, false, 0}, {"home_menu_sync_offline_all_synced"}},
      {{S::idle, true, false, 3}, {"home_menu_sync_offline_pending", 3}},
      {{S::failed, true, false, 3}, {"home_menu_sync_offline_pending", 3}},
      {{S::failed, true, true, 3}, {"account_sync_failed"}},
      {{S::failed, true, true, 0}, {"account_sync_failed"}},
      {{S::failed, true, false, 0}, {"home_menu_sync_offline"}},
      {{S::idle, false, true, 0}, {"account_sync_paused"}},
      {{S::idle, false, false, 2}, {"account_sync_paused_pending", 2}},
      {{S::running, false, false, 2}, {"cred_syncing"}},
      {{S::running, true, false, 0}, {"cred_syncing"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(accountSyncStatus(c.facts), c.status)
        << "stage " << static_cast<int>(c.facts.stage) << " on " << c.facts.syncEnabled << " online "
        << c.facts.online << " pending " << c.facts.pending;
  }
}

TEST(AccountSyncStatus, TheSyncButtonWaitsForPendingItemsAndWorksOnlyOnline) {
  EXPECT_FALSE(accountSyncButtonShown({.pending = 0}));
  EXPECT_TRUE(accountSyncButtonShown({.online = false, .pending = 2}));
  EXPECT_FALSE(accountSyncButtonEnabled({.online = false, .pending = 2})) << "offline: drawn disabled";
  // Fields left out keep their defaults, and this case shows that those permit syncing; the two
  // below each change one fact to disable the button.
  EXPECT_TRUE(accountSyncButtonEnabled({.online = true, .pending = 2}));
  EXPECT_FALSE(accountSyncButtonEnabled({.syncEnabled = false, .online = true, .pending = 2}));
  EXPECT_FALSE(accountSyncButtonEnabled({.stage = AccountSyncStage::running, .online = true, .pending = 2}));
}

}  // namespace
}  // namespace orvane::home
