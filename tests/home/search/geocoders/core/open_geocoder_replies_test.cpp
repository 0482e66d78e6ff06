/*
 * Feeds JSON answers of Photon, Nominatim, So360 and the place table to their readers. The
 * PlaceResult functions turn one entry into title, subtitle, country code and point. The
 * Candidates functions walk a whole answer, add kind, source and score, and drop entries that are
 * unreadable or withheld. From them nullopt means an answer of the wrong shape, while an empty
 * list means that nothing was found. decodeGeocoderReply is the step before, from raw text to
 * JSON.
 */
#include "home/search/geocoders/core/open_geocoder_replies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/geo/map_datum.h"

namespace orvane::home {
namespace {

using nlohmann::json;

// Coordinates are taken as any JSON value so that tests can pass short lists, texts and numbers
// out of range. The default is longitude 13.4, latitude 52.5, in GeoJSON order.
json photonFeature(const json& properties, const json& coordinates = json::array({13.4, 52.5})) {
  return {{"type", "Feature"}, {"geometry", {{"coordinates", coordinates}}}, {"properties", properties}};
}

TEST(PhotonReply, FeaturesBecomePlacesWithLongitudeFirst) {
  const auto result = photonPlaceResult(photonFeature(
      {{"name", "Berlin"}, {"countrycode", "DE"}, {"state", "Berlin"}, {"country", "Deutschland"}}));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->title, "Berlin");
  EXPECT_EQ(result->point.latitude, 52.5);
  EXPECT_EQ(result->point.longitude, 13.4);
  // The Photon reader lower-cases the code, whereas the Nominatim reader below keeps CN as sent.
  EXPECT_EQ(result->countryCode, "de");
  // The state equals the title and is left out.
  EXPECT_EQ(result->subtitle, "Deutschland");
  EXPECT_FALSE(result->latitudeDecimals);
}

TEST(PhotonReply, TitlesAndSubtitlesFollowTheAddressParts) {
  struct Case {
    json properties;
    std::optional<std::string> title;
    std::optional<std::string> subtitle;
  };
  // The title is the name, else street and house number, else the house number alone; blank parts
  // count as absent, so a blank street gives no place. Repeated parts and parts equal to the title
  // leave the subtitle: X, X, Paris under the title Paris gives X. The last row is withheld for
  // its osm_key, although the name Camp is harmless.
  const std::vector<Case> cases{
      {{{"street", "Main Street"}, {"housenumber", "5"}, {"city", "Springfield"}}, "Main Street 5", "Springfield"},
      {{{"housenumber", " 7 "}}, "7", std::nullopt},
      {{{"street", "  "}}, std::nullopt, std::nullopt},
      // Chinese names in China: largest region first, no separator, no country.
      {{{"name", "天安门"}, {"countrycode", "CN"}, {"district", "东城区"}, {"city", "北京市"}, {"country", "中国"}},
       "天安门",
       "北京市东城区"},
      // A Latin name in China keeps the comma-separated order.
      {{{"name", "Tiananmen"}, {"countrycode", "cn"}, {"district", "Dongcheng"}, {"city", "Beijing"},
        {"country", "China"}},
       "Tiananmen",
       "Dongcheng, Beijing, China"},
      {{{"name", "Paris"}, {"district", "X"}, {"locality", "X"}, {"city", "Paris"}}, "Paris", "X"},
      {{{"name", "Camp"}, {"osm_key", "military"}}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto result = photonPlaceResult(photonFeature(c.properties));
    ASSERT_EQ(result.has_value(), c.title.has_value()) << c.properties.dump();
    if (!result) continue;
    EXPECT_EQ(result->title, *c.title) << c.properties.dump();
    EXPECT_EQ(result->subtitle, c.subtitle) << c.properties.dump();
  }
}

TEST(PhotonReply, UnreadableGeometriesAreSkipped) {
  const json name{{"name", "X"}};
  // The elements fail for different reasons: one number, a trailing letter, longitude 200,
  // latitude 91, and a text in place of the list. The last is wrapped in json() because all
  // elements of the braced list need the same type.
  for (const json& coordinates : {json::array({13.4}), json::array({"13.4", "52.5x"}), json::array({200, 10}),
                                  json::array({10, 91}), json("13.4,52.5")}) {
    EXPECT_FALSE(photonPlaceResult(photonFeature(name, coordinates))) << coordinates.dump();
  }
  // Numbers sent as text are fine, so the row with 52.5x above fails for its trailing letter and
  // not for being text.
  EXPECT_TRUE(photonPlaceResult(photonFeature(name, json::array({"13.4", "52.5"}))));
  EXPECT_FALSE(photonPlaceResult(json{{"geometry", {{"coordinates", {1, 2}}}}, {"properties", "x"}}));
}

TEST(PhotonReply, AnswersGiveScoredCandidatesOrNoneForTheWrongShape) {
  json features = json::array();
  // Two of the four features survive: the plain text is not a feature, and the name of the third
  // is sensitive.
  features.push_back(photonFeature({{"name", "Lyon"}, {"osm_key", "place"}, {"osm_value", "city"}}));
  features.push_back("not a map");
  features.push_back(photonFeature({{"name", "Secret military base"}}));
  features.push_back(photonFeature({{"name", "Rhône"}, {"osm_key", "waterway"}, {"osm_value", "river"}}));
  const auto candidates = photonCandidates({{"features", features}});
  ASSERT_TRUE(candidates);
  ASSERT_EQ(candidates->size(), 2u);
  EXPECT_EQ((*candidates)[0].kind, PlaceKind::town);
  // A city scores 0.6 and the first kept candidate gets the whole position bonus of 0.05, so 0.65.
  EXPECT_DOUBLE_EQ((*candidates)[0].providerScore, 0.6 + 0.05);
  EXPECT_EQ((*candidates)[1].kind, PlaceKind::natural);
  // The second kept candidate gets half the position bonus.
  EXPECT_DOUBLE_EQ((*candidates)[1].providerScore, 0.35 + 0.025);
  EXPECT_EQ((*candidates)[1].source, PlaceSource::photon);

  EXPECT_FALSE(photonCandidates(json::array()));
  EXPECT_FALSE(photonCandidates({{"features", "none"}}));
  EXPECT_EQ(photonCandidates({{"features", json::array()}})->size(), 0u);
}

TEST(OpenGeocoderReplies, EveryAnswerKeepsAtMostTwentyCandidates) {
  json features = json::array();
  json entries = json::array();
  for (int i = 0; i < 30; ++i) {
    // The names differ, so a list of 20 can come from the cap alone and not from merging equal
    // places.
    features.push_back(photonFeature({{"name", "P" + std::to_string(i)}}));
    entries.push_back({{"lat", "1"}, {"lon", "2"}, {"display_name", "N" + std::to_string(i)}});
  }
  EXPECT_EQ(photonCandidates({{"features", features}})->size(), 20u);
  EXPECT_EQ(nominatimCandidates(entries)->size(), 20u);
}

TEST(NominatimReply, DisplayNamesSplitIntoTitleAndSubtitle) {
  struct Case {
    json entry;
    std::string title;
    std::optional<std::string> subtitle;
    std::optional<std::string> countryCode;
  };
  // Latin names keep the service's order, with postcode and country. Chinese names drop those two
  // and run from the largest region down without separators. In the Hong Kong row 油尖旺區 occurs
  // twice: the repeat is removed before the order is reversed, giving 九龍油尖旺區; the other way round
  // it would lead. Without an address map nothing is recognised as postcode or country, and the
  // cut after four parts removes EU. The last row has no usable part, so the trimmed text itself
  // becomes the title.
  const std::vector<Case> cases{
      {{{"lat", "39.9"}, {"lon", "116.4"}, {"display_name", "Dongcheng, Beijing, 100010, China"},
        {"address", {{"country_code", "cn"}, {"postcode", "100010"}, {"country", "China"}}}},
       "Dongcheng",
       "Beijing, 100010, China",
       "cn"},
      {{{"lat", "39.9"}, {"lon", "116.4"}, {"display_name", "东城区, 北京市, 100010, 中国"},
        {"address", {{"country_code", "CN"}, {"postcode", "100010"}, {"country", "中国"}}}},
       "东城区",
       "北京市",
       "CN"},
      {{{"lat", "22.3"}, {"lon", "114.2"}, {"display_name", "尖沙咀, 油尖旺區, 九龍, 香港, 油尖旺區"},
        {"address", {{"country_code", "hk"}}}},
       "尖沙咀",
       "九龍油尖旺區",
       "hk"},
      {{{"lat", 48.85}, {"lon", 2.35}, {"display_name", "Paris, Île-de-France, France métropolitaine, 75000, France, EU"}},
       "Paris",
       "Île-de-France, France métropolitaine, 75000, France",
       std::nullopt},
      {{{"lat", "1"}, {"lon", "2"}, {"display_name", "Lonely"}}, "Lonely", std::nullopt, std::nullopt},
      {{{"lat", "1"}, {"lon", "2"}, {"display_name", " , ,"}}, ", ,", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto result = nominatimPlaceResult(c.entry);
    ASSERT_TRUE(result) << c.entry.dump();
    EXPECT_EQ(result->title, c.title) << c.entry.dump();
    EXPECT_EQ(result->subtitle, c.subtitle) << c.entry.dump();
    EXPECT_EQ(result->countryCode, c.countryCode) << c.entry.dump();
  }
  // Both coordinates are required, and so is a display name that is not blank.
  EXPECT_FALSE(nominatimPlaceResult({{"lat", "1"}, {"display_name", "X"}}));
  EXPECT_FALSE(nominatimPlaceResult({{"lat", "1"}, {"lon", "2"}, {"display_name", "  "}}));
  // No range test: the service's coordinates are taken as they are.
  EXPECT_TRUE(nominatimPlaceResult({{"lat", "100"}, {"lon", "2"}, {"display_name", "X"}}));
}

TEST(NominatimReply, CandidatesSkipWithheldTypesAndCarryAlternativeNames) {
  // The first two entries are withheld by their type although their names are harmless, which
  // leaves three candidates.
  const json answer = json::parse(R"([
    {"lat":"1","lon":"2","display_name":"Harmless Hill","type":"military","class":"landuse"},
    {"lat":"1","lon":"2","display_name":"Back office","type":"private"},
    {"lat":"48.1","lon":"11.5","display_name":"München, Bayern, Deutschland","class":"place","type":"city",
     "importance":"0.82","namedetails":{"name":"München","name:en":" Munich ","name:fr":"","ref":5}},
    {"lat":"1","lon":"2","display_name":"Somewhere","importance":7},
    {"lat":"1","lon":"2","display_name":"Nowhere","importance":"high"}
  ])");
  const auto candidates = nominatimCandidates(answer);
  ASSERT_TRUE(candidates);
  ASSERT_EQ(candidates->size(), 3u);
  const PlaceCandidate& munich = (*candidates)[0];
  EXPECT_EQ(munich.kind, PlaceKind::town);
  EXPECT_EQ(munich.source, PlaceSource::nominatim);
  EXPECT_DOUBLE_EQ(munich.providerScore, 0.82);
  // Names are trimmed, and the empty name:fr and the ref, which is not a name, are left out. The
  // JSON library sorts object keys, so name comes before name:en whatever their order in the text.
  EXPECT_EQ(munich.altNames, (std::vector<std::string>{"München", "Munich"}));
  // An importance of 7 is cut to 1.0, and one that is not a number, such as high, falls back to
  // 0.3.
  EXPECT_EQ((*candidates)[1].providerScore, 1.0);
  EXPECT_EQ((*candidates)[2].providerScore, 0.3);
  EXPECT_FALSE(nominatimCandidates(json::object()));
}

TEST(So360Reply, EntriesAreMovedFromGcj02ToWgs84) {
  // x is the longitude and y the latitude, here sent as texts, one with blanks around it.
  const json entry = json::parse(
      R"({"name":"故宫博物院","x":" 116.39 ","y":"39.91","province":"北京市","city":"北京市","area":"东城区",
          "address":"景山前街4号","type":"风景名胜;5A景区"})");
  const auto result = so360PlaceResult(entry);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->title, "故宫博物院");
  EXPECT_EQ(result->subtitle, "北京市东城区 · 景山前街4号");
  EXPECT_EQ(result->countryCode, "CN");
  // The datum offset in Beijing is a few hundred metres; moving the result
  // back to GCJ-02 gives the service's point again.
  EXPECT_GT(std::abs(result->point.longitude - 116.39), 0.003);
  // At this latitude a degree of longitude is about 85 km, so the two bounds stand for roughly 260
  // m and 850 m.
  EXPECT_LT(std::abs(result->point.longitude - 116.39), 0.01);
  const common::GeoPoint back = common::wgs84ToGcj02(result->point);
  // A tolerance is needed because removing the offset and adding it again need not restore the
  // same bits; 1e-6 degrees of latitude is about 0.1 m.
  EXPECT_NEAR(back.latitude, 39.91, 1e-6);
  EXPECT_NEAR(back.longitude, 116.39, 1e-6);

  EXPECT_FALSE(so360PlaceResult({{"name", 5}, {"x", 116}, {"y", 39}}));
  // Common number parsers accept the text NaN, and it compares false with both range limits, so a
  // plain out-of-range test would let it through.
  EXPECT_FALSE(so360PlaceResult({{"name", "X"}, {"x", "NaN"}, {"y", 39}}));
  EXPECT_FALSE(so360PlaceResult({{"name", "X"}, {"x", 116}, {"y", 95}}));
}

TEST(So360Reply, AnswersWithoutAPoiListFindNothingButNonMapsFail) {
  EXPECT_FALSE(so360Candidates(json::array()));
  // A null list counts as nothing found; just an answer that is not a map fails.
  EXPECT_EQ(so360Candidates({{"poi", nullptr}})->size(), 0u);
  const auto candidates = so360Candidates(json::parse(R"({"poi":[
      {"name":"黄山","x":118.17,"y":30.13,"type":"风景名胜;5A景区"},
      {"name":"黄山市","x":118.34,"y":29.71,"type":"行政地名;地市级"}]})"));
  ASSERT_TRUE(candidates);
  ASSERT_EQ(candidates->size(), 2u);
  EXPECT_EQ((*candidates)[0].kind, PlaceKind::natural);
  // Half of the type score plus a position share: 0.425 + 0.5 = 0.925. The second entry has the
  // same type score of 0.85, so its lower total, 0.425 + 0.370 = 0.795, comes from its position
  // alone.
  EXPECT_DOUBLE_EQ((*candidates)[0].providerScore, 0.85 * 0.5 + 0.5);
  EXPECT_EQ((*candidates)[1].kind, PlaceKind::area);
  EXPECT_DOUBLE_EQ((*candidates)[1].providerScore, 0.85 * 0.5 + 0.5 / 1.35);
  EXPECT_EQ((*candidates)[1].source, PlaceSource::so360);
}

TEST(PlaceTableReply, EntriesKeepTheirPointAndWithheldCodesAreDropped) {
  // Two of five entries are kept. s.airb is a withheld code, matched here in lower case, the
  // fourth entry has an empty title, and longitude 190 is out of range.
  const auto candidates = placeTableCandidates(json::parse(R"({"result":[
      {"title":"北京","subtitle":"北京市","countryCode":"CN","latitude":39.9,"longitude":116.4,"featureCode":"p.pplc"},
      {"title":"某机场","latitude":30,"longitude":110,"featureCode":"s.airb"},
      {"title":"西湖","subtitle":"","latitude":"30.25","longitude":"120.15","featureCode":"H.LK"},
      {"title":"","latitude":30,"longitude":110},
      {"title":"Far","latitude":30,"longitude":190}]})"));
  ASSERT_TRUE(candidates);
  ASSERT_EQ(candidates->size(), 2u);
  const PlaceCandidate& beijing = (*candidates)[0];
  // The point is compared with the raw input: table entries are not moved between datums, even in
  // China, unlike those of So360.
  EXPECT_EQ(beijing.result.point, (common::GeoPoint{39.9, 116.4}));
  EXPECT_EQ(beijing.kind, PlaceKind::town);
  EXPECT_EQ(beijing.providerScore, 1.0);
  EXPECT_EQ(beijing.source, PlaceSource::chinaTable);
  EXPECT_EQ(beijing.result.countryCode, "CN");
  // An empty subtitle becomes an absent one, so callers need not test for both.
  EXPECT_FALSE((*candidates)[1].result.subtitle);
  EXPECT_EQ((*candidates)[1].kind, PlaceKind::natural);

  EXPECT_FALSE(placeTableCandidates({{"result", json::object()}}));
  EXPECT_FALSE(placeTableCandidates(json::array()));
}

TEST(GeocoderReplyDecoding, BadBytesNameTheService) {
  // EXPECT_THROW checks the type alone; catching the error by hand lets the test look for the
  // service name in its message.
  try {
    decodeGeocoderReply("{\"features\": [", "Photon");
    FAIL() << "expected a GeocoderReplyError";
  } catch (const GeocoderReplyError& error) {
    EXPECT_NE(std::string(error.what()).find("Photon"), std::string::npos);
  }
  // Text of 500 unclosed lists must also end in a GeocoderReplyError, not in an exception of the
  // JSON library.
  EXPECT_THROW(decodeGeocoderReply(std::string(500, '['), "Photon"), GeocoderReplyError);
  EXPECT_EQ(decodeGeocoderReply("[1]", "Photon"), json::array({1}));
}

}  // namespace
}  // namespace orvane::home
