/*
 * Covers the search from one candidate text up to a whole catalogue. The matcher rates a text from
 * 0 (best) to 3, or gives no value when nothing matches; the score of an entry is the better
 * rating of its shown and its English text; the search returns catalogue indices ordered by that
 * score, with area and English length breaking ties.
 */
#include "translation/core/translation_search.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvane::translation {
namespace {

TranslationCatalogEntry entry(std::string key, std::string english, std::string area = "other",
                              std::optional<std::string> localized = std::nullopt) {
  return {{std::move(area)}, "cards", std::move(key), std::move(english), std::move(localized)};
}

TEST(TranslationSearchMatcher, RatesEqualPrefixWordStartAndInsideMatches) {
  // The query is trimmed and lower-cased once, at construction.
  const TranslationSearchMatcher map("  MaP ");
  EXPECT_EQ(map.query(), "map");
  struct Case {
    const char* candidate;
    std::optional<int> rating;
  };
  // 0 is an equal text, 1 a text starting with the query, 2 a match at the start of a later word
  // and 3 a match inside a word. Candidates are trimmed too, but spaces within them stay, so "M a
  // p" does not match.
  const Case cases[] = {
      {"Map", 0},          {" map\n", 0},          {"Map layers", 1},        {"Home Map", 2},
      {"Show the map.", 2}, {"(map)", 2},           {"Bitmaps", 3},          {"Kmap", 3},
      {"M a p", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(map.rate(c.candidate), c.rating) << c.candidate;
}

TEST(TranslationSearchMatcher, WordStartsFollowUnicodeLettersAndNumbers) {
  // After a letter or digit of any script the query is inside a word; after
  // punctuation, a space or a combining mark it starts one.
  const TranslationSearchMatcher moon("луна");
  EXPECT_EQ(moon.rate("Полная Луна"), 2);
  EXPECT_EQ(moon.rate("«Луна»"), 2);
  EXPECT_EQ(moon.rate("полнолуна"), 3);
  EXPECT_EQ(moon.rate("2луна"), 3);
  // 满 counts as a letter, so 月 after it is inside a word even though the script puts no spaces
  // between words.
  EXPECT_EQ(TranslationSearchMatcher("月").rate("满月时刻"), 3);
  // Case is folded beyond ASCII, and the typographic apostrophe ends a word like other
  // punctuation.
  EXPECT_EQ(TranslationSearchMatcher("ÉTOILE").rate("l’étoile polaire"), 2);
}

TEST(TranslationSearchMatcher, SpecialCharactersAreLiteral) {
  EXPECT_EQ(TranslationSearchMatcher("(").rate("Sun (apparent)"), 2);
  EXPECT_EQ(TranslationSearchMatcher("c++").rate("Built with C++ code"), 2);
  // The dot is no wildcard.
  EXPECT_EQ(TranslationSearchMatcher("a.c").rate("abc"), std::nullopt);
  EXPECT_EQ(TranslationSearchMatcher("{count}").rate("{count} plans"), 1);
  EXPECT_TRUE(TranslationSearchMatcher(" \t ").isEmpty());
}

TEST(TranslationSearch, ScoresTheShownTextAndTheEnglishTextTakingTheBest) {
  const TranslationSearchMatcher matcher("mond");
  const TranslationCatalogEntry moon = entry("body_moon", "Moon", "cards", "Mond");
  EXPECT_EQ(translationSearchScore(matcher, moon, std::string("Mond")), 0);
  EXPECT_EQ(translationSearchScore(matcher, moon, std::string("Neumond")), 3);
  // Without a shown text only "Moon" is rated; the entry's own localized text "Mond" is not looked
  // at, so the caller has to pass it.
  EXPECT_EQ(translationSearchScore(matcher, moon, std::nullopt), std::nullopt);
  // "moo" is not in "Mond" but starts "Moon", so the English text alone gives the 1.
  EXPECT_EQ(translationSearchScore(TranslationSearchMatcher("moo"), moon, std::string("Mond")), 1);
}

TEST(TranslationSearch, OrdersByScoreThenAreaThenEnglishLength) {
  const std::vector<TranslationCatalogEntry> catalogue = {
      entry("a", "Map layers and more", "menu"),  // 0: starts with, menu
      entry("b", "Home Map", "home"),             // 1: word start
      entry("c", "Map", "help"),                  // 2: equal, last area
      entry("d", "Bitmap", "menu"),               // 3: inside
      entry("e", "Map layers", "settings"),       // 4: starts with, settings
      entry("f", "Map grid", "menu"),             // 5: starts with, menu, shorter than a
      entry("g", "Sky", "menu"),                  // no match
  };
  const auto shownNone = [](const TranslationCatalogEntry&) { return std::optional<std::string>(); };
  // Index 2 scores 0 and leads despite its late area. Indices 5, 0 and 4 score 1: menu comes
  // before settings, and within menu "Map grid" (8 units) before "Map layers and more" (19). Then
  // come 1 with score 2 and 3 with score 3.
  EXPECT_EQ(runTranslationSearch(TranslationSearchMatcher("map"), catalogue, shownNone),
            (std::vector<std::size_t>{2, 5, 0, 4, 1, 3}));
  // A blank query finds nothing rather than everything.
  EXPECT_TRUE(runTranslationSearch(TranslationSearchMatcher("  "), catalogue, shownNone).empty());
}

TEST(TranslationSearch, FindsTextsByTheirShownTextToo) {
  const std::vector<TranslationCatalogEntry> catalogue = {entry("a", "Sunrise", "home", "Lever du soleil"),
                                                          entry("b", "Sunset", "home", "Coucher du soleil")};
  const std::map<std::string, std::string> overrides = {{"cards:b", "Soleil couchant"}};
  // An override, looked up by the entry's "cards:b" style id, takes the place of the shipped
  // translation.
  const auto shown = [&](const TranslationCatalogEntry& e) -> std::optional<std::string> {
    const auto found = overrides.find(e.id());
    return found != overrides.end() ? std::optional(found->second) : e.localizedText;
  };
  // "soleil" starts the override and is a word of the other shipped text.
  EXPECT_EQ(runTranslationSearch(TranslationSearchMatcher("Soleil"), catalogue, shown),
            (std::vector<std::size_t>{1, 0}));
  // Neither shown text contains "sunset"; the match comes from the English text.
  EXPECT_EQ(runTranslationSearch(TranslationSearchMatcher("sunset"), catalogue, shown),
            (std::vector<std::size_t>{1}));
}

}  // namespace
}  // namespace orvane::translation
