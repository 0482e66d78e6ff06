/*
 * Checks how catalogue entries are ranked by area, which label key an area gets, and how the rank
 * and the text length together order the catalogue.
 */
#include "translation/core/translation_areas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::translation {
namespace {

// The English text doubles as the key, so one string identifies an entry.
TranslationCatalogEntry entry(std::vector<std::string> areas, std::string english) {
  return {std::move(areas), "viviz", english, english, std::nullopt};
}

TEST(TranslationAreas, RanksByFirstAreaWithUnknownNamesLast) {
  struct Case {
    std::vector<std::string> areas;
    int rank;
  };
  // Only the first area counts: {"home", "menu"} ranks 1 although menu ranks 0. An unknown name
  // ranks 12, behind help, while an entry with no area ranks 10 like "other".
  const Case cases[] = {{{"menu"}, 0},  {{"home", "menu"}, 1}, {{"other"}, 10},
                        {{"help"}, 11}, {{"telescope"}, 12},   {{}, 10}};
  for (const Case& c : cases) EXPECT_EQ(translationAreaRank(entry(c.areas, "x")), c.rank);
  EXPECT_EQ(translationAreaLabelKey("vr"), "translation_editor_area_vr");
  EXPECT_EQ(translationAreaLabelKey("telescope"), "translation_editor_area_other");
  EXPECT_EQ(translationAreaLabelKey("other"), "translation_editor_area_other");
}

TEST(TranslationAreas, CatalogueOrderIsAreaThenUtf16Length) {
  // "🌕🌕" is four UTF-16 units, longer than "abc" although it is two characters.
  std::vector<TranslationCatalogEntry> catalogue = {
      entry({"help"}, "a"), entry({"home"}, "🌕🌕"), entry({"home"}, "abc"), entry({"menu"}, "a long text"),
      entry({"unused-name"}, "b"),
  };
  sortTranslationCatalog(catalogue);
  std::vector<std::string> order;
  for (const auto& e : catalogue) order.push_back(e.englishText);
  // By rank: menu 0, home 1 with lengths 3 and 4, help 11, then the unknown name 12.
  EXPECT_EQ(order, (std::vector<std::string>{"a long text", "abc", "🌕🌕", "a", "b"}));
  EXPECT_LT(compareTranslationCatalogEntries(catalogue[1], catalogue[2]), 0);
  EXPECT_GT(compareTranslationCatalogEntries(catalogue[3], catalogue[1]), 0);
  // Texts of equal area and length tie; the letters are not compared.
  EXPECT_EQ(compareTranslationCatalogEntries(entry({"home"}, "ab"), entry({"home"}, "cd")), 0);
}

}  // namespace
}  // namespace orvane::translation
