#include "common/terrain/core/peak_record.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

using Json = nlohmann::json;

const std::vector<std::string> kGerman{"de", "en"};

Json row(Json extra = Json::object()) {
  Json base = {{"objectId", "p1"}, {"name", "Matterhorn"}, {"location", {{"latitude", 45.9763}, {"longitude", 7.6586}}}};
  base.update(extra);
  return base;
}

TEST(PeakRecord, LocaleKeysFollowLanguageScriptAndCountry) {
  struct Case {
    const char *language, *script, *country;
    std::vector<std::string> keys;
  } cases[] = {
      {"en", "", "US", {"en"}},
      {"de", "", "CH", {"de", "en"}},
      {"zh", "", "TW", {"zh_Hant", "zh", "en"}},
      {"zh", "", "HK", {"zh_Hant", "zh", "en"}},
      {"zh", "", "MO", {"zh_Hant", "zh", "en"}},
      {"zh", "Hant", "", {"zh_Hant", "zh", "en"}},
      {"zh", "Hans", "CN", {"zh", "en"}},
      {"he", "", "IL", {"he", "en"}},
  };
  for (const Case& c : cases) EXPECT_EQ(peakNameLocaleKeys(c.language, c.script, c.country), c.keys) << c.language;
}

TEST(PeakRecord, ReadsARowWithItsDefaults) {
  const auto full = readPeakRecord(row({{"elevationMeters", 4478}, {"viewScore", 0.9},
                                        {"localizedNames", {{"de", "Matterhorn"}, {"en", "The Matterhorn"}}}}),
                                   kGerman);
  ASSERT_TRUE(full);
  EXPECT_EQ(*full, (PeakRecord{"p1", "Matterhorn", "The Matterhorn", 45.9763, 7.6586, 4478, 0.9}));

  const auto bare = readPeakRecord({{"objectId", "p2"}, {"location", {{"latitude", 1}, {"longitude", 2.5}}}}, kGerman);
  ASSERT_TRUE(bare);
  EXPECT_EQ(*bare, (PeakRecord{"p2", "", std::nullopt, 1, 2.5, 0, 0}));
}

TEST(PeakRecord, RowsWithoutIdOrPlaceAreDropped) {
  for (const Json& dropped : {Json{{"name", "x"}, {"location", {{"latitude", 1}, {"longitude", 2}}}},
                              Json{{"objectId", "a"}},
                              Json{{"objectId", "a"}, {"location", {{"latitude", 1}}}},
                              Json{{"objectId", nullptr}, {"location", {{"latitude", 1}, {"longitude", 2}}}}}) {
    EXPECT_EQ(readPeakRecord(dropped, kGerman), std::nullopt) << dropped.dump();
  }
}

TEST(PeakRecord, AValueOfTheWrongTypeIsMalformed) {
  for (const Json& bad : {row({{"objectId", 7}}), row({{"name", 3}}), row({{"elevationMeters", "4478"}}),
                          row({{"viewScore", true}}), row({{"location", "45,7"}}),
                          row({{"location", {{"latitude", "45"}, {"longitude", 7}}}}),
                          row({{"localName", 5}}), Json::array()}) {
    EXPECT_THROW(readPeakRecord(bad, kGerman), MalformedPeakRow) << bad.dump();
  }
}

TEST(PeakRecord, LocalNameSkipsCopiesOfTheName) {
  struct Case {
    Json extra;
    std::optional<std::string> localName;
  } cases[] = {
      {{{"localizedNames", {{"de", "Matterhorn"}, {"en", "The Matterhorn"}}}}, "The Matterhorn"},
      {{{"localizedNames", {{"de", "Matterhorn"}}}, {"localName", "Cervino"}}, "Cervino"},
      {{{"localizedNames", {{"de", ""}, {"fr", "Mont Cervin"}}}}, std::nullopt},
      {{{"localName", "Matterhorn"}}, std::nullopt},
      {{{"localName", ""}}, std::nullopt},
      {{{"localizedNames", "Cervin"}, {"localName", "Cervino"}}, "Cervino"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseLocalizedPeakName(row(c.extra), "Matterhorn", kGerman), c.localName) << c.extra.dump();
  }
}

}  // namespace
}  // namespace orvane::common
