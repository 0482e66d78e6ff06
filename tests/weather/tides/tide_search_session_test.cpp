/*
 * Checks the tide search session without a page: restoring it from stored JSON, writing it back,
 * stepping through hits and selecting one, and the English labels of the sky events. State lives
 * in a global session and in the preferences store, and a selection also reaches the planning
 * clock, so the tests read their results from all three. The store is read once until the session
 * is reset, so the text to restore has to be in place before ensureSessionRestored is first
 * called.
 */
#include "weather/tides/tide_search_session.h"

#include <gtest/gtest.h>

#include <string>

#include "common/context/planning_context.h"
#include "l10n/generated/cards_locales.h"
#include "platform/core/preferences.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using orvane::testing::runTask;

class TideSearchSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { session().resetForTesting(); }
  void TearDown() override { session().resetForTesting(); }
  static TideSearchSession& session() { return tideSearchSession(); }
  // Fills the session directly, without a search or a write to the store. The hits lie a day apart
  // at 06:00 from 1 March 2025, and the selected index is left as it was.
  static void withHits(int count) {
    session().hits.clear();
    for (int i = 0; i < count; ++i) {
      session().hits.push_back({.time = DateTime::utc(2025, 3, 1 + i, 6), .height = 1.0 + i});
    }
    session().searched = count > 0;
  }
};

TEST_F(TideSearchSessionTest, RestoresWhatWasStoredOncePerRun) {
  platform::Preferences::instance().setString(kTideSearchSessionKey,
                                              R"({"mode": "high", "threshold": 1.5, "hits": [[0, 1, null, null, 0]],
                                                  "searched": true, "selectedIndex": 0})");
  int notifications = 0;
  const auto listening = session().addListener([&] { ++notifications; });
  runTask(session().ensureSessionRestored());
  EXPECT_TRUE(session().restored());
  EXPECT_EQ(session().mode, TideTargetMode::high);
  EXPECT_EQ(session().threshold, 1.5);
  EXPECT_TRUE(session().searched);
  // The notice may come after the restore has ended, so the loop is turned until one has been
  // counted.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return notifications == 1; }));

  // A second caller does not read the store again.
  platform::Preferences::instance().setString(kTideSearchSessionKey, R"({"mode": "low"})");
  runTask(session().ensureSessionRestored());
  EXPECT_EQ(session().mode, TideTargetMode::high);
}

TEST_F(TideSearchSessionTest, AnUnreadableStoreIsLoggedAndKeepsWhatWasApplied) {
  orvane::testing::LogCapture log;
  platform::Preferences::instance().setString(kTideSearchSessionKey, R"({"mode": "low", "lat": "x"})");
  runTask(session().ensureSessionRestored());
  // What was applied is not rolled back: the mode is in place although the text latitude fails,
  // and the session still counts as restored.
  EXPECT_EQ(session().mode, TideTargetMode::low);
  EXPECT_TRUE(session().restored());
  EXPECT_TRUE(log.contains("tide search: session restore failed: "));

  // Without the reset the next restore would not read the store.
  session().resetForTesting();
  platform::Preferences::instance().setString(kTideSearchSessionKey, "not json");
  runTask(session().ensureSessionRestored());
  EXPECT_TRUE(session().restored());
  // Nothing could be applied, so this is the mode a reset session has.
  EXPECT_EQ(session().mode, TideTargetMode::custom);
}

TEST_F(TideSearchSessionTest, EachWriteStoresTheStateOfItsCall) {
  session().mode = TideTargetMode::low;
  session().persistSession();
  session().mode = TideTargetMode::high;
  session().persistSession();
  // Read without a turn of the event loop after the writes; the later of the two calls must be the
  // one that stands.
  const auto stored = platform::Preferences::instance().getString(kTideSearchSessionKey);
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->find(R"("mode":"high")"), std::string::npos);
  TideSearchSession fresh;
  fresh.applySessionJson(nlohmann::json::parse(*stored));
  EXPECT_EQ(fresh.mode, TideTargetMode::high);
}

TEST_F(TideSearchSessionTest, StepsAndPositionLabel) {
  withHits(3);
  // With nothing selected, a step back starts at the last hit and a step forward at the first.
  EXPECT_EQ(session().stepTarget(-1), 2);
  EXPECT_EQ(session().stepTarget(+1), 0);
  EXPECT_EQ(session().stepTarget(0), std::nullopt);
  EXPECT_EQ(session().hitPositionLabel(), "3");
  session().selectedIndex = 2;
  EXPECT_EQ(session().stepTarget(+1), std::nullopt);
  EXPECT_FALSE(session().canStep(+1));
  EXPECT_TRUE(session().canStep(-1));
  // Positions count from one, so index 2 of three hits reads 3 / 3; without a selection the label
  // was the count alone.
  EXPECT_EQ(session().hitPositionLabel(), "3 / 3");
  // Index 2 stays set while the hits go, so stepping has to look at the list and not at the index
  // alone.
  withHits(0);
  EXPECT_FALSE(session().canStep(-1));
}

TEST_F(TideSearchSessionTest, SelectingAHitMovesThePlanningTimeAndPersists) {
  withHits(3);
  session().selectHit(1);
  EXPECT_EQ(session().selectedIndex, 1);
  EXPECT_EQ(common::context::PlanningContext::instance().clock().pinnedTime(), DateTime::utc(2025, 3, 2, 6));
  const auto stored = platform::Preferences::instance().getString(kTideSearchSessionKey);
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->find(R"("selectedIndex":1)"), std::string::npos);
  session().selectHit(3);  // outside: nothing
  EXPECT_EQ(session().selectedIndex, 1);
  // The planning context is shared by the whole process, so the pinned time is taken off before
  // other tests run.
  common::context::setPlanningTime(std::nullopt, false);

  session().clearSearchResults();
  EXPECT_TRUE(session().hits.empty());
  EXPECT_FALSE(session().searched);
  EXPECT_FALSE(session().selectedIndex);
  // Clearing writes to the store as well, so a later restore does not bring the old hits back.
  EXPECT_NE(platform::Preferences::instance().getString(kTideSearchSessionKey)->find(R"("hits":[])"),
            std::string::npos);
}

TEST(SkyEventLabel, EnglishTexts) {
  const l10n::cards::AppLocalizationsEn messages;
  EXPECT_EQ(skyEventLabel(messages, SkyEvent::any), "Any time");
  EXPECT_EQ(skyEventLabel(messages, SkyEvent::golden), "Golden hour");
  EXPECT_EQ(skyEventLabel(messages, SkyEvent::blue), "Blue hour");
  EXPECT_EQ(skyEventLabel(messages, SkyEvent::day), "Daytime");
  EXPECT_EQ(skyEventLabel(messages, SkyEvent::night), "Night (dark)");
  EXPECT_EQ(skyEventLabel(messages, SkyEvent::sunrise), "Sunrise");
  EXPECT_EQ(skyEventLabel(messages, SkyEvent::sunset), "Sunset");
  EXPECT_EQ(skyEventLabel(messages, SkyEvent::moonrise), "Moonrise");
  EXPECT_EQ(skyEventLabel(messages, SkyEvent::moonset), "Moonset");
  EXPECT_EQ(skyEventLabel(messages, SkyEvent::moonUp), "Moon up");
  EXPECT_EQ(skyEventLabel(messages, SkyEvent::moonDown), "Moon down");
}

}  // namespace
}  // namespace orvane::weather
