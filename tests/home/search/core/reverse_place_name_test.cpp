/*
 * Checks how a reverse geocoding answer becomes a short place name. The tests follow the steps:
 * comparing names, skipping postcodes and countries, joining parts, composing a name from the
 * address fields, and finally the whole answer with its display line. A result carries the name
 * and the number of parts behind it; with a count of 1 the display line may still supply a second
 * part.
 */
#include "home/search/core/reverse_place_name.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

using nlohmann::json;

TEST(IsSamePlaceName, IgnoresCaseSpacesAndOneAdministrativeSuffixOfEachKind) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Both names lose case, spaces and a suffix before the comparison. 北京市市 becomes 北京市, which still
  // differs from 北京.
  const Case cases[] = {
      {"北京市", "北京", true},
      {"Guangdong Province", "guangdong", true},
      {"New York City", "new york", true},
      {"Kansas City", "Kansas", true},
      {"香港特别行政区", "香港", true},
      {"Hong Kong Special Administrative Region", "hongkong", true},
      {"广西壮族自治区", "广西壮族", true},
      {"Berlin", "Bern", false},
      {"北京市市", "北京", false},  // only one suffix goes
  };
  for (const Case& c : cases) EXPECT_EQ(isSamePlaceName(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(IsPostcodeOrCountry, SkipsPostcodesAndTheCountry) {
  const json address = {{"country", "United States"}, {"country_code", "fr"}};
  struct Case {
    const char* part;
    bool skipped;
  };
  // Digits alone need enough length: 75008 is skipped, 123 is kept. A separator must be followed
  // by a long enough group, so 100-0001 is skipped but 1234- and 100-01 are not. FR matches the
  // country code regardless of case.
  const Case cases[] = {{"75008", true},         {"100-0001", true}, {"1234 56", true}, {"United States", true},
                        {"FR", true},            {"123", false},     {"1234-", false},  {"California", false},
                        {"100-01", false},
                        {"１２３４５", false}};  // full-width digits are not postcode digits
  for (const Case& c : cases) EXPECT_EQ(isPostcodeOrCountry(address, c.part), c.skipped) << c.part;
}

TEST(JoinPlaceParts, ReversesLatinPartsAndConcatenatesCjk) {
  // Parts go in from broad to narrow and are trimmed; Latin names come out narrow first.
  EXPECT_EQ(joinPlaceParts({"Mitte", " Berlin "}), "Berlin, Mitte");
  EXPECT_EQ(joinPlaceParts({"北京市", "朝阳区"}), "北京市朝阳区");
  // One CJK part is enough to switch the whole name to plain concatenation in the given order.
  EXPECT_EQ(joinPlaceParts({"Tokyo", "新宿"}), "Tokyo新宿");
  EXPECT_EQ(joinPlaceParts({"Paris", "Paris", " "}), "Paris");
  EXPECT_EQ(joinPlaceParts({" ", ""}), std::nullopt);
}

TEST(ComposeAddressName, BuildsAtMostTwoParts) {
  struct Case {
    const char* what;
    json address;
    ReverseNameResult expected;
  };
  // In the first row the state repeats the city and is dropped, which leaves two parts. With three
  // different parts the region goes: Bavaria State, Munich and Au give "Au, Munich". The number in
  // a result counts the parts used, not those found.
  const Case cases[] = {
      {"city and district", {{"city", "Berlin"}, {"suburb", "Mitte"}, {"state", "Berlin"}},
       {"Mitte, Berlin", 2}},
      {"a city region with its district", {{"state", "北京市"}, {"city", "朝阳区"}}, {"北京市朝阳区", 2}},
      {"region and city", {{"state", "California"}, {"city", "San Francisco"}}, {"San Francisco, California", 2}},
      {"three parts keep the city and the next", {{"state", "Bavaria State"}, {"city", "Munich"}, {"suburb", "Au"}},
       {"Au, Munich", 2}},
      {"a district without a region is weak", {{"city", "Chaoyang District"}}, {"Chaoyang District", 1}},
      {"only a region", {{"state", "Bavaria"}}, {"Bavaria", 1}},
      {"no parts: the name", {{"name", "Atlantic Ocean"}, {"country", 5}}, {"Atlantic Ocean", 1}},
      {"nothing", {{"postcode", "10117"}}, {}},
      {"blank and non-text fields are skipped", {{"city", "  "}, {"town", 7}, {"village", "Hallstatt"}},
       {"Hallstatt", 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(composeAddressName(c.address), c.expected) << c.what;
}

TEST(PlaceNameFromReverseResult, FallsBackToTheDisplayLine) {
  // The address yields just the city, a count of 1, so the display line is consulted. There 94129
  // and the country are skipped, and California becomes the second part.
  const json bridge = {
      {"address", {{"city", "San Francisco"}, {"country", "United States"}}},
      {"display_name", "Golden Gate Bridge, San Francisco, California, 94129, United States"}};
  EXPECT_EQ(placeNameFromReverseResult(bridge), (ReverseNameResult{"San Francisco, California", 2}));

  const json shenzhen = {{"address", {{"city", "深圳市"}, {"country", "中国"}}},
                         {"display_name", "南山区, 深圳市, 广东省, 518000, 中国"}};
  EXPECT_EQ(placeNameFromReverseResult(shenzhen), (ReverseNameResult{"广东省深圳市", 2}));

  // After the city the line holds a postcode and the country code, both skipped, so the name keeps
  // its single part.
  const json postcodeThenCountry = {{"address", {{"city", "Paris"}, {"country_code", "fr"}}},
                                    {"display_name", "Paris, 75008, FR"}};
  EXPECT_EQ(placeNameFromReverseResult(postcodeThenCountry), (ReverseNameResult{"Paris", 1}));

  // The address names no country, so Germany is not recognised as one, yet it must not be added to
  // a lone region.
  const json bavaria = {{"address", {{"state", "Bavaria"}}}, {"display_name", "Bavaria, Germany"}};
  EXPECT_EQ(placeNameFromReverseResult(bavaria), (ReverseNameResult{"Bavaria", 1}));

  // Without an address object the result is empty, even if a display line exists; malformed
  // answers do not throw.
  EXPECT_EQ(placeNameFromReverseResult(json{{"display_name", "x"}}), ReverseNameResult{});
  EXPECT_EQ(placeNameFromReverseResult(json{{"address", "Berlin"}}), ReverseNameResult{});
  EXPECT_EQ(placeNameFromReverseResult(json::array()), ReverseNameResult{});
}

}  // namespace
}  // namespace orvane::home
