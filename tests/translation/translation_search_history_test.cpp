/*
 * Checks the translation editor's search history: how a search is added, removed, cleared, loaded
 * and written to the preferences. Each test changes a fresh history through the free functions,
 * then compares the published list with the one stored under a single preference key. That key
 * belongs to the process-wide preferences, so the load tests set it up themselves before loading.
 */
#include "translation/translation_search_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/preferences.h"
#include "support/log_capture.h"

namespace orvane::translation {
namespace {

using Searches = std::vector<std::string>;

Searches stored() {
  return platform::Preferences::instance().getStringList("translation_editor_search_history").value_or(Searches{"<none>"});
}

TEST(TranslationSearchHistory, KeepsTenDistinctSearchesMostRecentFirst) {
  TranslationSearchHistory history;
  addTranslationSearch(history, "  moon ");
  addTranslationSearch(history, "\t");
  addTranslationSearch(history, "Sun");
  // Searches are compared without regard to case: "MOON" replaces the trimmed "moon" and moves to
  // the front in its new spelling, while the lone tab before it was dropped as blank.
  addTranslationSearch(history, "MOON");
  EXPECT_EQ(history.searches().value(), (Searches{"MOON", "Sun"}));
  EXPECT_EQ(stored(), (Searches{"MOON", "Sun"}));

  // Two kept searches and nine new ones make eleven, one over the limit of ten, so the oldest goes
  // and "MOON" becomes the last.
  for (int i = 1; i <= 9; ++i) addTranslationSearch(history, "word " + std::to_string(i));
  ASSERT_EQ(history.searches().value().size(), 10u);
  EXPECT_EQ(history.searches().value().front(), "word 9");
  EXPECT_EQ(history.searches().value().back(), "MOON") << "the eleventh search pushed \"Sun\" out";
}

TEST(TranslationSearchHistory, RemovingTakesOnlyTheExactTextAndClearEmptiesTheStore) {
  TranslationSearchHistory history;
  // Setting the list keeps "Moon" and "moon" side by side, unlike adding, which lets the exact
  // match of the removal be seen.
  setTranslationSearches(history, {"Moon", "moon", "Sun"});
  removeTranslationSearch(history, "moon");
  EXPECT_EQ(history.searches().value(), (Searches{"Moon", "Sun"}));
  clearTranslationSearches(history);
  EXPECT_TRUE(history.searches().value().empty());
  EXPECT_EQ(stored(), Searches{});
}

TEST(TranslationSearchHistory, LoadsThePreferenceOnce) {
  platform::Preferences::instance().setStringList("translation_editor_search_history", {"Mond", "Sonne"});
  TranslationSearchHistory history;
  loadTranslationSearchHistory(history);
  EXPECT_TRUE(history.loaded());
  EXPECT_EQ(history.searches().value(), (Searches{"Mond", "Sonne"}));
  // A changed preference must not replace the list in memory once the history counts as loaded.
  platform::Preferences::instance().setStringList("translation_editor_search_history", {"later"});
  loadTranslationSearchHistory(history);
  EXPECT_EQ(history.searches().value(), (Searches{"Mond", "Sonne"}));

  platform::Preferences::instance().remove("translation_editor_search_history");
  TranslationSearchHistory empty;
  loadTranslationSearchHistory(empty);
  EXPECT_TRUE(empty.searches().value().empty());
}

TEST(TranslationSearchHistory, APreferenceOfAnotherKindIsLoggedAndLeavesTheHistoryEmpty) {
  // A plain string under the list's key makes the load fail. The history still counts as loaded,
  // so the editor starts empty.
  platform::Preferences::instance().setString("translation_editor_search_history", "Mond");
  orvane::testing::LogCapture log;
  TranslationSearchHistory history;
  loadTranslationSearchHistory(history);
  EXPECT_TRUE(history.loaded());
  EXPECT_TRUE(history.searches().value().empty());
  EXPECT_TRUE(log.contains("translation search history: load failed: translation_editor_search_history"));
  addTranslationSearch(history, "Sonne");
  EXPECT_EQ(stored(), Searches{"Sonne"}) << "the next change writes a good list";
}

TEST(TranslationSearchHistory, QuickChangesLeaveTheLastPublishedListStored) {
  TranslationSearchHistory history;
  std::vector<Searches> published;
  const auto listening = history.searches().addListener([&] { published.push_back(history.searches().value()); });
  addTranslationSearch(history, "Mond");
  addTranslationSearch(history, "Sonne");
  removeTranslationSearch(history, "Mond");
  addTranslationSearch(history, "Sterne");
  ASSERT_EQ(published.size(), 4u) << "every change is published at once";
  EXPECT_EQ(published.back(), (Searches{"Sterne", "Sonne"}));
  // The flush comes before the reopen, so the comparison covers what outlasts the reopening.
  platform::Preferences::instance().flush();
  platform::Preferences::reopenForTesting();
  EXPECT_EQ(stored(), published.back());
}

}  // namespace
}  // namespace orvane::translation
