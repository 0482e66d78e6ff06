/*
 * Checks how the feature index's view moves between the preference store and the copy kept in
 * memory. Restoring reads the store at most once until the state is reset, and its answer tells
 * whether anything worth restoring was found. Saving writes the memory copy back. Each test
 * therefore starts with the memory reset and the three keys removed.
 */
#include "home/locator/feature_index_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

class FeatureIndexStateTest : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  // Both halves have to go: without the reset a restore would read nothing, and without removing
  // the keys it would find the previous case's values.
  void clear() {
    resetFeatureIndexStateForTesting();
    for (const char* key : {kFeatureIndexExpandedKey, kFeatureIndexScrollKey, kFeatureIndexQueryKey}) store.remove(key);
  }
  platform::Preferences& store = platform::Preferences::instance();
};

// An expanded list counts as found even when it is empty, but a zero offset and an empty query do
// not, since they equal the defaults. The sections are compared as a set, so their stored order is
// irrelevant.
TEST_F(FeatureIndexStateTest, WhatWasStoredDecidesTheAnswerAndTheView) {
  struct Case {
    const char* what;
    std::optional<std::vector<std::string>> expanded;
    std::optional<double> scroll;
    std::optional<std::string> query;
    bool found;
    std::set<std::string> wantExpanded;
    double wantScroll;
    std::string wantQuery;
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt, std::nullopt, std::nullopt, false, {}, 0, ""},
      {"only the offset", std::nullopt, 350.0, std::nullopt, true, {}, 350, ""},
      {"an empty expanded list", std::vector<std::string>{}, std::nullopt, std::nullopt, true, {}, 0, ""},
      {"a zero offset and an empty query", std::nullopt, 0.0, std::string(), false, {}, 0, ""},
      {"only the query", std::nullopt, std::nullopt, std::string("moon"), true, {}, 0, "moon"},
      {"everything", std::vector<std::string>{"library", "explore"}, 12.5, std::string("plan"), true,
       {"explore", "library"}, 12.5, "plan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row of the table needs its own first restore, as a second one would return false
    // whatever is stored.
    clear();
    if (c.expanded) store.setStringList(kFeatureIndexExpandedKey, *c.expanded);
    if (c.scroll) store.setDouble(kFeatureIndexScrollKey, *c.scroll);
    if (c.query) store.setString(kFeatureIndexQueryKey, *c.query);
    EXPECT_EQ(restoreFeatureIndexState(), c.found);
    const FeatureIndexViewState& state = savedFeatureIndexState();
    EXPECT_EQ(state.expanded, c.wantExpanded);
    EXPECT_EQ(state.scrollOffset, c.wantScroll);
    EXPECT_EQ(state.query, c.wantQuery);
  }
}

TEST_F(FeatureIndexStateTest, ASecondCallInTheRunReadsNothing) {
  store.setStringList(kFeatureIndexExpandedKey, {"library"});
  EXPECT_TRUE(restoreFeatureIndexState());
  store.setStringList(kFeatureIndexExpandedKey, {"settings"});
  store.setDouble(kFeatureIndexScrollKey, 80);
  // False here means that nothing was read, not that the store is empty: the new sections and the
  // offset of 80 are both ignored.
  EXPECT_FALSE(restoreFeatureIndexState());
  EXPECT_EQ(savedFeatureIndexState().expanded, std::set<std::string>{"library"});
  EXPECT_EQ(savedFeatureIndexState().scrollOffset, 0);
}

// Values are read in the order sections, offset, query. The text in the offset's place ends the
// restore there, so "library" stays, the offset keeps 0 and the valid "moon" is never reached.
TEST_F(FeatureIndexStateTest, AnUnreadableValueStopsTheRestoreAndKeepsWhatWasRead) {
  store.setStringList(kFeatureIndexExpandedKey, {"library"});
  store.setString(kFeatureIndexScrollKey, "far down");
  store.setString(kFeatureIndexQueryKey, "moon");
  EXPECT_FALSE(restoreFeatureIndexState());
  EXPECT_EQ(savedFeatureIndexState().expanded, std::set<std::string>{"library"});
  EXPECT_EQ(savedFeatureIndexState().scrollOffset, 0);
  EXPECT_EQ(savedFeatureIndexState().query, "");
}

TEST_F(FeatureIndexStateTest, TheSavedViewRoundTripsThroughTheStore) {
  FeatureIndexViewState& state = savedFeatureIndexState();
  state = {.expanded = {"explore"}, .scrollOffset = 240, .query = "sun"};
  saveFeatureIndexState();
  // The reset drops the memory copy, so the values checked below can only have come from the
  // store.
  resetFeatureIndexStateForTesting();
  EXPECT_TRUE(restoreFeatureIndexState());
  EXPECT_EQ(savedFeatureIndexState().expanded, std::set<std::string>{"explore"});
  EXPECT_EQ(savedFeatureIndexState().scrollOffset, 240);
  EXPECT_EQ(savedFeatureIndexState().query, "sun");
}

}  // namespace
}  // namespace orvane::home
