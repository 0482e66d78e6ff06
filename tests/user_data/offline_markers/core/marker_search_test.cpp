/*
 * Checks the text and list helpers of a marker search: splitting a query into lower-case words,
 * quoting text for use in a regular expression, and removing a local hit whose published copy is
 * among the hits.
 */
#include "user_data/offline_markers/core/marker_search.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

TEST(QueryWords, LowerCaseWordsWithoutEmptyOnes) {
  // Lowering reaches beyond ASCII: Ü becomes ü, which a byte-wise tolower would miss.
  const struct {
    const char* query;
    std::vector<std::string> words;
  } cases[] = {
      {"   Table   Mountain  ", {"table", "mountain"}},
      {"Half\tDome\n", {"half", "dome"}},
      {"ÜBER Straße", {"über", "straße"}},
      {"", {}},
      {"    ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(queryWords(c.query), c.words) << '"' << c.query << '"';
}

TEST(EscapeForRegex, EveryMetacharacterGetsABackslash) {
  EXPECT_EQ(escapeForRegex("a.b(c)"), "a\\.b\\(c\\)");
  EXPECT_EQ(escapeForRegex("\\^$.*+?()[]{}|"), "\\\\\\^\\$\\.\\*\\+\\?\\(\\)\\[\\]\\{\\}\\|");
  EXPECT_EQ(escapeForRegex("Mont Blanc – 4808 m"), "Mont Blanc – 4808 m");
}

TEST(DropDuplicateLocalHits, ALocalMarkerPublishedAsABackendHitGoes) {
  using Source = HomeMapMarkerSearchSource;
  const std::vector<MarkerSearchHit> hits{
      {"local1", Source::local, "server9"},      // its published copy is listed
      {"server9", Source::parse, std::nullopt},
      {"local2", Source::local, std::nullopt},   // never published
      {"local3", Source::local, "server4"},      // published, but not found now
      {"plan1", Source::plan, "server9"},        // only local hits are dropped
  };
  // local1 names server9, which is listed, so hits[0] goes; the others keep their order. With true
  // as the second argument nothing is dropped.
  EXPECT_EQ(dropDuplicateLocalHits(hits, false),
            (std::vector<MarkerSearchHit>{hits[1], hits[2], hits[3], hits[4]}));
  EXPECT_EQ(dropDuplicateLocalHits(hits, true), hits);
  EXPECT_TRUE(dropDuplicateLocalHits({}, false).empty());
}

}  // namespace
}  // namespace orvane::user_data
