/*
 * Pins the list of constellation artworks: its size and order, one shared instance across calls,
 * unique keys and paths, and a look-up that matches an abbreviation exactly or returns null.
 */
#include "planning/comets_meteors/core/constellation_art_entries.h"

#include <gtest/gtest.h>

#include <set>

namespace orvane::planning {
namespace {

TEST(ConstellationArtEntries, HoldTheEightyEightArtworksOrionAndUrsaMajorFirst) {
  const std::vector<ConstellationArtEntry>& entries = constellationArtEntries();
  ASSERT_EQ(entries.size(), 88u);
  EXPECT_EQ(&entries, &constellationArtEntries()) << "one list for the process";
  EXPECT_EQ(entries[0].abbreviation, "Ori");
  EXPECT_EQ(entries[1].abbreviation, "UMa");
  EXPECT_EQ(entries[2].abbreviation, "And");
  EXPECT_EQ(entries.back().abbreviation, "Vul");
  // Sets drop duplicates, so both keep the full 88 only if no abbreviation and no path occurs
  // twice.
  std::set<std::string> abbreviations, paths;
  for (const ConstellationArtEntry& entry : entries) {
    abbreviations.insert(entry.abbreviation);
    paths.insert(entry.assetPath);
  }
  EXPECT_EQ(abbreviations.size(), 88u);
  EXPECT_EQ(paths.size(), 88u);
}

TEST(ConstellationArtEntries, AssetPathsAndLookUpByExactAbbreviation) {
  const struct {
    const char* abbreviation;
    const char* path;  // nullptr: no entry
  } cases[] = {
      {"Ori", "assets/sky/constellation_art_orion.webp"},
      {"UMa", "assets/sky/constellation_art_ursa_major.webp"},
      {"CVn", "assets/sky/constellation_art_cvn.webp"},
      {"CrA", "assets/sky/constellation_art_cra.webp"},
      {"UMi", "assets/sky/constellation_art_umi.webp"},
      {"ori", nullptr},
      {"Xyz", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const ConstellationArtEntry* entry = findConstellationArtEntry(c.abbreviation);
    // The look-up is case-sensitive: "Ori" has an entry while "ori", an unknown "Xyz" and an empty
    // string give null. Continuing here keeps the null entry from being dereferenced below.
    if (!c.path) {
      EXPECT_EQ(entry, nullptr) << c.abbreviation;
      continue;
    }
    ASSERT_NE(entry, nullptr) << c.abbreviation;
    EXPECT_EQ(entry->assetPath, c.path);
  }
}

}  // namespace
}  // namespace orvane::planning
