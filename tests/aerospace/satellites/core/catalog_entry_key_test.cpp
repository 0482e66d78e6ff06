/*
 * Checks the text form under which a catalogue entry is stored: group, number and encoded name,
 * joined by bars. One test feeds damaged keys to the parser, which must give no entry at all; the
 * other writes entries and reads them back unchanged.
 */
#include "aerospace/satellites/core/catalog_entry_key.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

TEST(CatalogEntryKeyTest, TheStoredFormReadsBackOrNotAtAll) {
  // The name is Base64 of its UTF-8 bytes: the three bytes of ISS make the four characters SVNT.
  EXPECT_EQ(catalogEntryKey({25544, "ISS", "stations"}), "stations|25544|SVNT");
  EXPECT_EQ(parseCatalogEntryKey("stations|25544|SVNT"), (SatelliteCatalogEntry{25544, "ISS", "stations"}));
  struct Case {
    const char* text;
    const char* why;
  };
  for (const Case& c : std::vector<Case>{
           {"stations|25544", "two parts"},
           {"stations|ISS|SVNT", "no number"},
           {"stations|25544|SVNT|x", "four parts"},
           {"stations|25544|SVN", "not Base64"},
           {"stations|25544|SV+T", "the standard alphabet"},
           {"stations|25544|_w==", "bytes that are not UTF-8"},
           {"stations||SVNT", "an empty number"},
       }) {
    EXPECT_FALSE(parseCatalogEntryKey(c.text)) << c.why;
  }
}

TEST(CatalogEntryKeyTest, NamesWithBarsAndOtherScriptsSurviveTheRoundTrip) {
  for (const SatelliteCatalogEntry& entry : std::vector<SatelliteCatalogEntry>{
           {48274, "CSS (TIANHE) | core", "stations"},
           {44713, "STARLINK-1007 ?\?>>", "starlink"},
           {41765, "天宫二号", "custom"},
           {1, "", "custom"},
       }) {
    const std::string key = catalogEntryKey(entry);
    // Encoding hides a bar inside the name, so exactly two separators remain. An empty name is
    // valid, unlike an empty number.
    EXPECT_EQ(std::count(key.begin(), key.end(), '|'), 2) << key;
    EXPECT_EQ(parseCatalogEntryKey(key), entry) << key;
  }
  // "?\?>>" is where the two alphabets differ.
  EXPECT_NE(catalogEntryKey({1, "?\?>>", "g"}).find_first_of("-_"), std::string::npos);
}

}  // namespace
}  // namespace orvane::aerospace
