#include "home/sky_search/core/celestial_search_index.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

std::vector<CelestialCatalogueEntry> numberedEntries(int count) {
  std::vector<CelestialCatalogueEntry> entries;
  for (int i = count - 1; i >= 0; --i) entries.push_back({"NGC" + std::to_string(i), {"NGC " + std::to_string(i), "n" + std::to_string(i)}});
  return entries;
}

CelestialSearchIndex::NameCursorFactory namesPerLocale(int count) {
  return [count](std::string_view) {
    auto next = std::make_shared<int>(0);
    return [next, count]() -> std::optional<LocalizedCelestialName> {
      if (*next >= count) return std::nullopt;
      const int i = (*next)++;
      return LocalizedCelestialName{"NGC" + std::to_string(i), "name " + std::to_string(i)};
    };
  };
}

TEST(CelestialSearchIndexTest, StepsIndexAHundredEntriesAndNamesEachInCatalogueOrder) {
  CelestialSearchIndex index(numberedEntries(250),
                             [](const auto& a, const auto& b) { return a.id.size() != b.id.size() ? a.id.size() < b.id.size() : a.id < b.id; },
                             namesPerLocale(150));
  EXPECT_FALSE(index.step("de"));
  EXPECT_EQ(index.nameIndex().size(), 100u);
  EXPECT_EQ(index.localizedNames("de").size(), 100u);
  EXPECT_EQ(index.nameIndex()[0].id, "NGC0") << "entries are indexed in the catalogue's order";
  EXPECT_EQ(index.nameIndex()[0].names, "NGC 0 n0");
  EXPECT_FALSE(index.step("de"));
  EXPECT_EQ(index.localizedNames("de").size(), 150u);
  EXPECT_TRUE(index.isLocaleComplete("de"));
  EXPECT_TRUE(index.step("de"));
  EXPECT_EQ(index.nameIndex().size(), 250u);
  // Another locale starts its own table; the entries are already complete.
  EXPECT_FALSE(index.step("fr"));
  EXPECT_EQ(index.localizedNames("fr").size(), 100u);
}

TEST(CelestialSearchIndexTest, AnEmptyIndexIsCompleteAtItsFirstStep) {
  CelestialSearchIndex index;
  EXPECT_TRUE(index.step("en"));
  EXPECT_TRUE(index.nameIndex().empty());
}

TEST(CelestialSearchIndexTest, ScoresCompareByKindRankAndForRelatedOnlyDistance) {
  using K = CelestialMatchKind;
  const struct {
    CelestialMatchScore a, b;
    bool aBetter, bBetter;
  } cases[] = {
      {{K::exact, 9, 9}, {K::alias, 0, 0}, true, false},
      {{K::prefix, 1, 5}, {K::prefix, 2, 0}, true, false},
      {{K::contains, 1, 1}, {K::contains, 1, 9}, false, false},
      {{K::related, 1, 1}, {K::related, 1, 9}, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(celestialScoreBetter(c.a, c.b), c.aBetter);
    EXPECT_EQ(celestialScoreBetter(c.b, c.a), c.bBetter);
  }
}

}  // namespace
}  // namespace orvane::home
