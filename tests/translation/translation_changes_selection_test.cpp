/*
 * Tests which rewrites of one locale are offered and ticked. The selection reads the store it was
 * given each time it is asked, so rewrites removed after its construction drop out of the pending
 * list. It starts with all pending rewrites selected, and toggleAll clears a full selection but
 * fills a partial one.
 */
#include "translation/translation_changes_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::translation {
namespace {

std::vector<std::string> keys(const std::vector<common::MessageOverrideEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& entry : entries) out.push_back(entry.key);
  return out;
}

TEST(TranslationChangesSelection, EverythingPendingStartsSelectedAndAcceptedEntriesNever) {
  const auto store = common::MessageOverrideStore::create();
  store->setOverrideText("viviz", "b", "de", "B", "Bee");
  store->setOverrideText("cards", "a", "de", "A", "Ah");
  store->setOverrideText("viviz", "c", "de", "C", "Cee");
  store->setOverrideText("viviz", "z", "fr", "Z", "Zed");
  store->reconcileOverridesWithCatalogue("de", {{"viviz:c", "Cee"}});  // not submitted: gone

  TranslationChangesSelection selection("de", *store);
  // "z" belongs to French and "c" was removed by the reconciling, which leaves two. "b" comes
  // first because its namespace, viviz, was the first one stored.
  EXPECT_EQ(keys(selection.pending()), (std::vector<std::string>{"b", "a"})) << "namespaces in insertion order";
  EXPECT_TRUE(selection.accepted().empty());
  EXPECT_TRUE(selection.allSelected());

  selection.toggle("viviz:b");
  EXPECT_EQ(keys(selection.selected()), std::vector<std::string>{"a"});
  EXPECT_FALSE(selection.allSelected());
  selection.toggleAll();
  EXPECT_TRUE(selection.allSelected());
  selection.toggleAll();
  EXPECT_TRUE(selection.selected().empty());
  EXPECT_FALSE(selection.allSelected());
  selection.toggle("cards:a");
  EXPECT_EQ(keys(selection.selected()), std::vector<std::string>{"a"});

  // A deselected entry removed elsewhere stays deselected without effect.
  store->removeOverride("viviz", "de", "b");
  // Only "a" is pending now and it is selected, so the selection counts as full again. An empty
  // pending list does not count as full.
  EXPECT_TRUE(selection.allSelected());
  EXPECT_FALSE(TranslationChangesSelection("en", *store).allSelected()) << "nothing pending";
}

}  // namespace
}  // namespace orvane::translation
