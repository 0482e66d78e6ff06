/*
 * Checks the two text steps behind the catalogue search: normalizing a query and scoring one
 * feature's texts against it. The scoring cases pass queries that are already trimmed and in lower
 * case, because normalizing has its own test.
 */
#include "home/catalogue/core/feature_match_score.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::home {
namespace {

TEST(NormalizeFeatureQuery, TrimsAndLowerCasesAnyScript) {
  EXPECT_EQ(normalizeFeatureQuery("  GPX\t"), "gpx");
  EXPECT_EQ(normalizeFeatureQuery("\u3000Étoile "), "étoile");
  EXPECT_EQ(normalizeFeatureQuery("Слои"), "слои");
  EXPECT_EQ(normalizeFeatureQuery(" \n "), "");
}

// A lower score is a stronger match and -1 means no match. The first case pins the order: "gpx"
// equals a keyword and also starts the label, yet it scores 0, not 1.
TEST(FeatureTextMatchScore, TakesTheFirstRuleThatHolds) {
  struct Case {
    const char* what;
    const char* label;
    const char* description;
    std::vector<std::string> keywords;
    const char* query;
    int expected;
  };
  const Case cases[] = {
      {"keyword equal beats a label prefix", "Gpx tracks", "", {"GPX", "KML"}, "gpx", 0},
      {"label prefix", "Tracks", "Flight paths", {}, "tra", 1},
      {"label inside", "My tracks", "", {}, "track", 2},
      {"keyword inside", "Credentials", "", {"API key"}, "key", 3},
      {"description", "Share", "Share the plan QR code.", {}, "qr", 4},
      {"nothing", "Share", "Share the plan.", {"link"}, "qr", -1},
      {"case of the label", "Map Layers", "", {}, "layers", 2},
      {"other scripts in lower case", "Слои карты", "", {}, "слои", 1},
      {"keyword in any case", "Time Zone", "", {"UTC", "DST"}, "dst", 0},
      {"keyword without case", "Forum", "", {"反馈", "feedback"}, "反馈", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(featureTextMatchScore(c.label, c.description, c.keywords, c.query), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace orvane::home
