/*
 * Runs measurement histories against the shared preferences store and checks what survives from
 * one MeasureHistory object to the next. A history is tied to a key prefix, needs loadHistory()
 * before its saves reach the store, and keeps its list as JSON under the prefix plus "history". A
 * second object with the same prefix stands for reopening the page. Since the store is one
 * instance for the process, the tests count on starting without leftover keys.
 */
#include "planning/measure/measure_history.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

platform::Preferences& store() { return platform::Preferences::instance(); }

TEST(MeasureHistoryTest, SavedSessionsReopenInANewHistoryOfThePage) {
  MeasureHistory photo("measure.photo.");
  photo.loadHistory();
  photo.addToHistory({.id = "a", .photo = "a.jpg", .timeMs = 10, .lines = {nlohmann::json{{"role", "height"}}}});
  photo.addToHistory({.id = "b", .label = "Barn", .timeMs = 20});
  // The second save of "a" replaces the first and moves to the front: the order becomes a (30), b
  // (20).
  photo.addToHistory({.id = "a", .photo = "a.jpg", .timeMs = 30, .name = "Again"});

  MeasureHistory reopened("measure.photo.");
  reopened.loadHistory();
  ASSERT_EQ(reopened.sessions().size(), 2u) << "saving the same session twice keeps one entry";
  EXPECT_EQ(reopened.sessions()[0].id, "a");
  EXPECT_EQ(reopened.sessions()[0].timeMs, 30);
  EXPECT_EQ(reopened.sessions()[0].name, "Again");
  EXPECT_EQ(reopened.sessions()[1].label, "Barn");
  EXPECT_FALSE(reopened.loadProblem());

  reopened.removeFromHistory("a");
  MeasureHistory third("measure.photo.");
  third.loadHistory();
  ASSERT_EQ(third.sessions().size(), 1u);
  EXPECT_EQ(third.sessions()[0].id, "b");
}

TEST(MeasureHistoryTest, TheStoredListHoldsFortyOnBothSidesOfTheLimit) {
  MeasureHistory history("measure.reference.");
  history.loadHistory();
  for (int i = 0; i < 40; ++i) history.addToHistory({.id = std::to_string(i), .timeMs = i});
  EXPECT_EQ(nlohmann::json::parse(*store().getString("measure.reference.history")).size(), 40u);
  // With 40 entries stored, ids 0 to 39, the next one goes in front and pushes out id 0, which
  // leaves "1" last.
  history.addToHistory({.id = "40", .timeMs = 40});
  const nlohmann::json stored = nlohmann::json::parse(*store().getString("measure.reference.history"));
  ASSERT_EQ(stored.size(), 40u);
  EXPECT_EQ(stored.front()["id"], "40");
  EXPECT_EQ(stored.back()["id"], "1") << "the oldest entry goes";
}

TEST(MeasureHistoryTest, ADamagedHistoryReadsEmptyWithItsReasonAndLosesNothingElse) {
  // The second entry has a number where the label text belongs, and that one value makes the whole
  // list read as empty.
  const std::string damaged = R"([{"id":"1","at":5},{"id":"2","label":7}])";
  store().setString("measure.photo.history", damaged);
  MeasureHistory other("measure.reference.");
  other.loadHistory();
  other.addToHistory({.id = "kept", .timeMs = 1});

  MeasureHistory photo("measure.photo.");
  photo.loadHistory();
  EXPECT_TRUE(photo.sessions().empty());
  ASSERT_TRUE(photo.loadProblem());
  EXPECT_NE(photo.loadProblem()->find("\"label\""), std::string::npos) << *photo.loadProblem();
  EXPECT_EQ(store().getString("measure.photo.history"), damaged) << "the stored text waits for the next save";

  MeasureHistory reference("measure.reference.");
  reference.loadHistory();
  ASSERT_EQ(reference.sessions().size(), 1u) << "another page's history is untouched";
  EXPECT_EQ(reference.sessions()[0].id, "kept");

  // The next save replaces the damaged text with a list of this one entry, after which loading
  // reports no problem.
  photo.addToHistory({.id = "new", .timeMs = 2});
  MeasureHistory again("measure.photo.");
  again.loadHistory();
  ASSERT_EQ(again.sessions().size(), 1u);
  EXPECT_FALSE(again.loadProblem());
}

TEST(MeasureHistoryTest, HistoriesOfTwoPagesNeverMix) {
  MeasureHistory photo("measure.photo.");
  MeasureHistory reference("measure.reference.");
  photo.loadHistory();
  reference.loadHistory();
  photo.addToHistory({.id = "p"});
  reference.addToHistory({.id = "r"});
  EXPECT_EQ(nlohmann::json::parse(*store().getString("measure.photo.history"))[0]["id"], "p");
  EXPECT_EQ(nlohmann::json::parse(*store().getString("measure.reference.history"))[0]["id"], "r");
}

TEST(MeasureHistoryTest, ASaveBeforeTheStoreIsOpenIsDropped) {
  MeasureHistory history("measure.photo.");
  // No loadHistory() came before, so the entry stays in memory and no key is written.
  history.addToHistory({.id = "early"});
  EXPECT_EQ(history.sessions().size(), 1u);
  EXPECT_FALSE(store().getString("measure.photo.history"));
}

}  // namespace
}  // namespace orvane::planning
