/*
 * Checks the small rules beneath the open geocoders: loose reading of JSON fields, joining of
 * region parts, request parameters, and the mapping from a service's place types to a kind and a
 * score. The functions are called with plain values and their return values compared, so the tests
 * need no setup. Scores are compared exactly, and reply readers build on them: the 0.6 for a city
 * here is the base of a Photon candidate's score.
 */
#include "home/search/geocoders/core/open_geocoder_rules.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "home/search/geocoders/core/geocoder_fields.h"

namespace orvane::home {
namespace {

using nlohmann::json;

TEST(GeocoderFields, TextsAndNumbersAreReadLooselyAsTheServicesWriteThem) {
  const json entry = json::parse(R"({"a":"  Paris ","n":5,"f":2.5,"t":" 116.39 ","bad":"1.2.3","nul":null,
                                     "list":[],"flag":true})");
  EXPECT_EQ(trimmedField(entry, "a"), "Paris");
  // A number is turned into text, while null, a missing member and an entry that is not an object
  // all read as the empty text.
  EXPECT_EQ(trimmedField(entry, "n"), "5");
  EXPECT_EQ(trimmedField(entry, "nul"), "");
  EXPECT_EQ(trimmedField(entry, "missing"), "");
  EXPECT_EQ(trimmedField(json::array(), "a"), "");
  EXPECT_EQ(numberField(entry, "f"), 2.5);
  EXPECT_EQ(numberField(entry, "t"), 116.39);
  EXPECT_EQ(numberField(entry, "n"), 5.0);
  // The whole text must be one number; reading just the leading 1.2 would accept a damaged value.
  // Failure gives nullopt and not 0, because 0 is a valid coordinate.
  EXPECT_FALSE(numberField(entry, "bad"));
  EXPECT_FALSE(numberField(entry, "list"));
  EXPECT_FALSE(numberField(entry, "flag"));
  EXPECT_FALSE(numberField(entry, "missing"));
  // Only texts count as non-empty texts.
  EXPECT_EQ(nonEmptyTextField(entry, "a"), "Paris");
  EXPECT_FALSE(nonEmptyTextField(entry, "n"));
  EXPECT_FALSE(nonEmptyTextField(entry, "list"));
  EXPECT_FALSE(nonEmptyTextField(json{{"a", "   "}}, "a"));
}

TEST(GeocoderFields, RegionPartsAreDistinctAndTheAddressJoinsWithAMiddleDot) {
  EXPECT_EQ(joinDistinctParts({"北京市", "北京市", "东城区"}), "北京市东城区");
  EXPECT_EQ(joinDistinctParts({std::nullopt, "", "海淀区"}), "海淀区");
  EXPECT_EQ(regionAddressSubtitle("北京市", std::string("长安街"), true), "北京市 · 长安街");
  // The last argument decides what happens when the address equals the region: true drops the
  // repeat, false keeps it, as the Tencent reader does.
  EXPECT_EQ(regionAddressSubtitle("北京市", std::string("北京市"), true), "北京市");
  EXPECT_EQ(regionAddressSubtitle("北京市", std::string("北京市"), false), "北京市 · 北京市");
  EXPECT_EQ(regionAddressSubtitle("", std::string("长安街"), true), "长安街");
  EXPECT_FALSE(regionAddressSubtitle("", std::nullopt, true));
}

TEST(OpenGeocoderRules, OsmKeysAndValuesGiveKinds) {
  struct Case {
    const char* key;
    const char* value;
    PlaceKind kind;
  };
  // Under the key place the value decides, so its four rows give four different kinds.
  const std::vector<Case> cases{
      {"place", "islet", PlaceKind::natural},     {"place", "province", PlaceKind::area},
      {"place", "isolated_dwelling", PlaceKind::town}, {"place", "square", PlaceKind::poi},
      {"boundary", "administrative", PlaceKind::area}, {"water", "lake", PlaceKind::natural},
      {"waterway", "river", PlaceKind::natural},  {"tourism", "attraction", PlaceKind::poi},
  };
  for (const Case& c : cases) EXPECT_EQ(osmPlaceKind(c.key, c.value), c.kind) << c.key << "=" << c.value;
}

TEST(OpenGeocoderRules, PhotonClassScoresPreferTheTypeOverTheKey) {
  // The third argument wins when it is known: the value city alone would score 0.6, but the type
  // country lifts it to 0.9. With an empty type the value decides, as for hamlet, or else the key,
  // as for natural.
  EXPECT_EQ(photonClassScore("place", "city", "country"), 0.9);
  EXPECT_EQ(photonClassScore("place", "city", "city"), 0.6);
  EXPECT_EQ(photonClassScore("place", "hamlet", ""), 0.2);
  EXPECT_EQ(photonClassScore("boundary", "administrative", "county"), 0.55);
  EXPECT_EQ(photonClassScore("natural", "peak", ""), 0.35);
  EXPECT_EQ(photonClassScore("amenity", "cafe", "house"), 0.1);
}

TEST(OpenGeocoderRules, LanguagesAreNarrowedForEachService) {
  struct Case {
    const char* language;
    std::optional<std::string> photon;
    std::string nominatim;
  };
  // Photon gets the lower-case part before the dash or underscore, and nullopt for a language
  // outside its list, such as pt or zh. Nominatim gets the tag as written, with en added as a
  // fallback unless the tag is English already; an empty tag leaves en alone.
  const std::vector<Case> cases{
      {"pt-BR", std::nullopt, "pt-BR,en"}, {"en-GB", "en", "en-GB"}, {"DE_at", "de", "DE_at,en"},
      {"fr", "fr", "fr,en"},               {"", std::nullopt, "en"},  {"zh-CN", std::nullopt, "zh-CN,en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(photonLanguage(c.language), c.photon) << c.language;
    EXPECT_EQ(nominatimAcceptLanguage(c.language), c.nominatim) << c.language;
  }
}

TEST(OpenGeocoderRules, PhotonSendsTheBiasWithFourDecimalsAndOnlyKnownLanguages) {
  const QueryParameters withBias = photonParameters("Tokyo Tower", common::GeoPoint{35.658581, 139.745433}, "en-US");
  EXPECT_EQ(withBias, (QueryParameters{{"q", "Tokyo Tower"}, {"limit", "20"}, {"lang", "en"},
                                       {"lat", "35.6586"}, {"lon", "139.7454"}}));
  // nb is not a language sent to Photon and there is no bias, so lang, lat and lon are left out
  // instead of sent empty.
  EXPECT_EQ(photonParameters("Oslo", std::nullopt, "nb-NO"), (QueryParameters{{"q", "Oslo"}, {"limit", "20"}}));
}

TEST(OpenGeocoderRules, TheReverseRequestRoundsThePointToFourDecimalsAndKeepsItsSigns) {
  // Rounding goes to the nearest value: -33.867851 becomes -33.8679, where cutting digits would
  // give -33.8678. The language is passed on as given, without the en fallback.
  EXPECT_EQ(nominatimReverseParameters(-33.867851, -151.2093449, "pt-BR"),
            (QueryParameters{{"format", "json"},
                             {"lat", "-33.8679"},
                             {"lon", "-151.2093"},
                             {"zoom", "14"},
                             {"addressdetails", "1"},
                             {"accept-language", "pt-BR"}}));
}

TEST(OpenGeocoderRules, ThePlaceTableBodyCarriesTheBiasOnlyWhenThereIsOne) {
  EXPECT_EQ(json::parse(placeTableRequestBody("黄山", std::nullopt, "zh-CN")),
            json::parse(R"({"query":"黄山","language":"zh-CN","limit":20})"));
  // The bias travels as JSON numbers, not as the fixed four-decimal texts of the Photon request.
  EXPECT_EQ(json::parse(placeTableRequestBody("黄山", common::GeoPoint{30.1, 118.2}, "zh-CN")),
            json::parse(R"({"query":"黄山","language":"zh-CN","limit":20,"latitude":30.1,"longitude":118.2})"));
}

TEST(OpenGeocoderRules, So360TypesGiveKindsAndScores) {
  struct Case {
    const char* type;
    PlaceKind kind;
    double score;
  };
  // Kind and score are separate rules: 5A景区 and 山峰 are both natural, yet they score 0.85 and 0.3.
  // An empty type falls back to poi with 0.3.
  const std::vector<Case> cases{
      {"行政地名;省级", PlaceKind::area, 0.9},   {"行政地名;地市级", PlaceKind::area, 0.85},
      {"行政地名;区县", PlaceKind::town, 0.6},   {"风景名胜;5A景区", PlaceKind::natural, 0.85},
      {"自然地物;山峰", PlaceKind::natural, 0.3}, {"交通设施;火车站", PlaceKind::poi, 0.45},
      {"", PlaceKind::poi, 0.3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(so360PlaceKind(c.type), c.kind) << c.type;
    EXPECT_EQ(so360TypeScore(c.type), c.score) << c.type;
  }
}

TEST(OpenGeocoderRules, FeatureCodesGiveKindsScoresAndWithheldPlaces) {
  struct Case {
    const char* code;
    PlaceKind kind;
    double score;
  };
  // The letter before the dot mostly sets the kind, and the rest refines the score: P.PPLC and
  // P.PPLA4 are both towns, with 1.0 and 0.45. An empty code is treated like a plain S entry, poi
  // with 0.25.
  const std::vector<Case> cases{
      {"P.PPLC", PlaceKind::town, 1.0},    {"A.ADM2", PlaceKind::area, 0.75}, {"P.PPLA4", PlaceKind::town, 0.45},
      {"A.PCLI", PlaceKind::area, 0.5},    {"T.ISL", PlaceKind::natural, 0.45}, {"T.MT", PlaceKind::natural, 0.45},
      {"H.LK", PlaceKind::natural, 0.4},   {"L.PRK", PlaceKind::area, 0.35},  {"V.FRST", PlaceKind::natural, 0.25},
      {"S.TMPL", PlaceKind::poi, 0.25},    {"", PlaceKind::poi, 0.25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(placeTableKind(c.code), c.kind) << c.code;
    EXPECT_EQ(placeTableScore(c.code), c.score) << c.code;
  }
  EXPECT_TRUE(isWithheldFeatureCode("S.AIRB"));
  EXPECT_TRUE(isWithheldFeatureCode("L.MILB"));
  // S.AIRP differs from the withheld S.AIRB in its last letter, so comparing a shorter prefix
  // would hide ordinary airports.
  EXPECT_FALSE(isWithheldFeatureCode("S.AIRP"));
}

}  // namespace
}  // namespace orvane::home
