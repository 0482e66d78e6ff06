#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "planning/summits/core/summit_suggestion.h"

namespace orvane::planning {
namespace {

CloudSeaSummit listed(const char* name, double latitude, double longitude, const char* region = "Anhui") {
  CloudSeaSummit summit;
  summit.nameEn = name;
  summit.regionEn = region;
  summit.latitude = latitude;
  summit.longitude = longitude;
  return summit;
}

// Degrees of latitude for `km` along a meridian (6371 km Earth radius).
double northBy(double km) { return km / 6371.0 * 180.0 / M_PI; }

TEST(SummitSuggestion, ASummitWithin20KmIsADuplicateWhateverItsName) {
  const std::vector<CloudSeaSummit> summits = {listed("Huangshan", 30.0, 118.0), listed("Emei Shan", 29.5, 103.3)};
  const auto near = findNearestSummitWithin20Km(summits, 30.0 + northBy(19.9), 118.0);
  ASSERT_TRUE(near);
  EXPECT_EQ(near->nameEn, "Huangshan");
  EXPECT_FALSE(findNearestSummitWithin20Km(summits, 30.0 + northBy(20.1), 118.0));
  EXPECT_FALSE(findNearestSummitWithin20Km(summits, NAN, 118.0));
  EXPECT_FALSE(findNearestSummitWithin20Km({}, 30.0, 118.0));
  // The nearest wins, the first of equal ones.
  const std::vector<CloudSeaSummit> twins = {listed("First", 30.0, 118.0), listed("Second", 30.0, 118.0),
                                           listed("Closer", 30.05, 118.0)};
  EXPECT_EQ(findNearestSummitWithin20Km(twins, 30.06, 118.0)->nameEn, "Closer");
  EXPECT_EQ(findNearestSummitWithin20Km(twins, 29.99, 118.0)->nameEn, "First");
}

TEST(SummitSuggestion, NamesThatContainOrAreContainedMatch) {
  const std::vector<CloudSeaSummit> summits = {listed("Mount Huangshan", 30.0, 118.0), listed("Emei", 29.5, 103.3)};
  EXPECT_EQ(findDuplicateSummitByName(summits, "  HUANGSHAN ")->nameEn, "Mount Huangshan");
  EXPECT_EQ(findDuplicateSummitByName(summits, "Golden Summit of Emei")->nameEn, "Emei");
  EXPECT_FALSE(findDuplicateSummitByName(summits, "Taishan"));
  EXPECT_FALSE(findDuplicateSummitByName(summits, "   ")) << "a blank name matches nothing";
}

TEST(SummitSuggestion, PositionAndElevationTexts) {
  EXPECT_TRUE(parseSuggestedPoint("90", "-180", "0"));
  EXPECT_TRUE(parseSuggestedPoint(" -90 ", "180", "-5")) << "the elevation has no range";
  const auto point = parseSuggestedPoint(" 30.1325", "118.1667 ", "1864");
  ASSERT_TRUE(point);
  EXPECT_DOUBLE_EQ(point->latitude, 30.1325);
  EXPECT_DOUBLE_EQ(point->longitude, 118.1667);
  EXPECT_DOUBLE_EQ(point->elevationM, 1864);
  for (const auto& [lat, lng, elevation] : {std::tuple{"90.5", "0", "0"}, std::tuple{"0", "180.01", "0"},
                                            std::tuple{"-90.1", "0", "0"}, std::tuple{"0", "-181", "0"},
                                            std::tuple{"", "0", "0"}, std::tuple{"1.2.3", "0", "0"},
                                            std::tuple{"0", "0", "high"}, std::tuple{"nan", "0", "0"}}) {
    EXPECT_FALSE(parseSuggestedPoint(lat, lng, elevation)) << lat << " " << lng << " " << elevation;
  }
}

TEST(SummitSuggestion, TheDocumentOfASuggestion) {
  EXPECT_EQ(suggestionMountainId("Mt. Fuji (Yoshida)"), "mt_fuji_yoshida");
  EXPECT_EQ(suggestionMountainId("  --Huang  Shan--"), "huang_shan");
  EXPECT_EQ(suggestionMountainId("黄山"), "");

  SummitSuggestionTexts texts;
  texts.nameEn = " Mt. Fuji (Yoshida) ";
  texts.country = "Japan";
  texts.region = "Yamanashi";
  const auto document = suggestionDocument(texts, {35.3606, 138.7274, 2305}, "ja", "1.4.0", "140");
  EXPECT_EQ(document.dump(),
            R"j({"mountainId":"mt_fuji_yoshida","nameEn":"Mt. Fuji (Yoshida)","countryEn":"Japan","regionEn":"Yamanashi",)j"
            R"j("lat":35.3606,"lng":138.7274,"viewElevationM":2305.0,"status":"pending","enabled":false,"locale":"ja",)j"
            R"j("appVersion":"1.4.0","buildNumber":"140"})j");
  texts.nameZh = "富士山";
  texts.notes = "Fifth station";
  const auto full = suggestionDocument(texts, {35.3606, 138.7274, 2305}, "ja", "1.4.0", "140");
  EXPECT_EQ(full.at("nameZh"), "富士山");
  EXPECT_EQ(full.at("notes"), "Fifth station");
}

}  // namespace
}  // namespace orvane::planning
