/*
 * Exercises a map that iterates in the order in which keys were first inserted. The tests mix
 * inserting, replacing, erasing and reading, then check the order left behind, which also decides
 * what removeOldest drops.
 */
#include "base/insertion_ordered_map.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::base {
namespace {

TEST(InsertionOrderedMapTest, KnownKeysKeepTheirPlaceAndErasingClosesTheGap) {
  InsertionOrderedMap<std::string, int> map;
  map.insert_or_assign("b", 1);
  map.insert_or_assign("a", 2);
  map.insert_or_assign("c", 3);
  // Replaces the value only; "b" stays first.
  map.insert_or_assign("b", 4);
  EXPECT_EQ(map.erase("a"), 1u);
  EXPECT_EQ(map.erase("a"), 0u);
  // After its erasure "a" counts as new and goes to the end.
  map.insert_or_assign("a", 5);
  std::vector<std::pair<std::string, int>> seen(map.begin(), map.end());
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"b", 4}, {"c", 3}, {"a", 5}}));
  EXPECT_EQ(map.at("c"), 3);
  // "c" moved up when "a" was erased, so this lookup fails if the key still leads to its former
  // place.
  EXPECT_EQ(map.find("c")->second, 3);
  EXPECT_THROW(map.at("z"), std::out_of_range);
}

TEST(InsertionOrderedMapTest, DropsTheEntryInsertedLongestAgoWhateverWasReadSince) {
  InsertionOrderedMap<int, std::string> map;
  map.insert_or_assign(1, "a");
  map.insert_or_assign(2, "b");
  map.insert_or_assign(3, "c");
  ASSERT_NE(map.get(1), nullptr);  // a read does not refresh the entry
  map.insert_or_assign(2, "B");   // nor does a replacement
  map.removeOldest();
  EXPECT_FALSE(map.contains(1));
  EXPECT_EQ(*map.get(2), "B");
  map.removeOldest();
  EXPECT_FALSE(map.contains(2));
  EXPECT_EQ(map.size(), 1u);
}

TEST(InsertionOrderedMapTest, TextKeysAreFoundByViewsAndAppendedWhenAbsent) {
  InsertionOrderedMap<std::string, int, TextHash, std::equal_to<>> map;
  const std::string_view key = "locale";
  // An absent key starts with the value 0, so the two additions give 5. TextHash and
  // std::equal_to<> together allow lookup by string_view.
  map.getOrInsert(key) += 2;
  map.getOrInsert(key) += 3;
  ASSERT_NE(map.get(key), nullptr);
  EXPECT_EQ(*map.get(key), 5);
  EXPECT_EQ(map.get(std::string_view("other")), nullptr);
  EXPECT_EQ(map.erase(key), 1u);
  EXPECT_TRUE(map.empty());
}

}  // namespace
}  // namespace orvane::base
