/*
 * Checks the steps between a keyed search service and a PlaceResult: page size and request, status
 * check, entry reader and list step. An answer first goes through its service's entries function,
 * which gives the list or nullopt, and readPlaceEntries then applies a reader to the list's
 * entries. The readers differ in where they find the title, region and point. Tencent and Amap
 * points are moved from GCJ-02 to WGS-84, while Google and Mapbox points are kept as sent.
 */
#include "home/search/geocoders/core/key_provider_replies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/geo/map_datum.h"

namespace orvane::home {
namespace {

using nlohmann::json;

TEST(KeyProviderRequests, PageSizesAreClampedPerService) {
  struct Case {
    int limit;
    // Also the expected size for Baidu and Huawei, which share the upper limit of 20.
    int tencent;
    int amap;
  };
  // A limit of 30 is cut to 20, or to 25 for Amap, and zero or a negative limit is raised to 1, so
  // a request still asks for something.
  for (const Case& c : std::vector<Case>{{12, 12, 12}, {30, 20, 25}, {0, 1, 1}, {-4, 1, 1}}) {
    EXPECT_EQ(tencentPageSize(c.limit), c.tencent) << c.limit;
    EXPECT_EQ(baiduPageSize(c.limit), c.tencent) << c.limit;
    EXPECT_EQ(huaweiPageSize(c.limit), c.tencent) << c.limit;
    EXPECT_EQ(amapPageSize(c.limit), c.amap) << c.limit;
  }
  // Both sides are parsed so that member order and spacing do not matter. The limit of 30 arrives
  // as pageSize 20, which shows that the body builder clamps it itself.
  EXPECT_EQ(json::parse(huaweiRequestBody("故宫", "zh", 30)),
            json::parse(R"({"query":"故宫","countryCode":"CN","language":"zh","pageSize":20,"pageIndex":1})"));
  // back() requires the key to be the last parameter, so appending another one after it breaks
  // this line.
  EXPECT_EQ(baiduParameters("故宫", "AK", 5).back(), (std::pair<std::string, std::string>{"ak", "AK"}));
}

TEST(KeyProviderAnswers, OnlyTheServicesSuccessStatusGivesEntries) {
  struct Case {
    std::optional<json> (*entries)(const json&);
    json answer;
    // nullopt means the service did not report success; 0 means it did, but gave no usable list.
    std::optional<std::size_t> count;
  };
  // Strictness about the status type differs: Tencent takes the number 0 but not the text, while
  // Amap and Baidu take both forms. After a success status, a missing list or a text in its place
  // counts as an empty list, not as a failure.
  const std::vector<Case> cases{
      {tencentEntries, {{"status", 0}, {"data", json::array({1, 2})}}, 2},
      {tencentEntries, {{"status", 0}}, 0},
      {tencentEntries, {{"status", "0"}, {"data", json::array({1})}}, std::nullopt},
      {tencentEntries, {{"status", 110}, {"message", "bad key"}}, std::nullopt},
      {amapEntries, {{"status", "1"}, {"pois", json::array({1})}}, 1},
      {amapEntries, {{"status", 1}, {"pois", "none"}}, 0},
      {amapEntries, {{"status", "0"}, {"info", "INVALID_USER_KEY"}}, std::nullopt},
      {baiduEntries, {{"status", 0}, {"results", json::array({1})}}, 1},
      {baiduEntries, {{"status", "0"}, {"results", json::array({1, 2, 3})}}, 3},
      {baiduEntries, {{"status", 2}}, std::nullopt},
      {huaweiEntries, {{"returnCode", "0"}, {"sites", json::array({1})}}, 1},
      {huaweiEntries, {{"returnCode", "010001"}}, std::nullopt},
      {huaweiEntries, json::array(), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<json> entries = c.entries(c.answer);
    // This has to be an ASSERT: it ends the test before *c.count could be read from an empty
    // optional.
    ASSERT_EQ(entries.has_value(), c.count.has_value()) << c.answer.dump();
    if (entries) {
      EXPECT_EQ(entries->size(), *c.count) << c.answer.dump();
    }
  }
}

TEST(KeyProviderReaders, TencentRegionsFallBackToTheAdministrativeInfo) {
  // Province and city are both 北京市 and appear once in the subtitle. The district is absent at the
  // top level, so it comes from ad_info, whose city is ignored because the entry has its own. The
  // longitude is sent as text and still read.
  const auto result = tencentPlaceResult(json::parse(
      R"({"title":" 天安门 ","address":"东长安街","province":"北京市","city":"北京市",
          "ad_info":{"district":"东城区","city":"ignored"},"location":{"lat":39.908823,"lng":"116.39747"}})"));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->title, "天安门");
  EXPECT_EQ(result->subtitle, "北京市东城区 · 东长安街");
  EXPECT_EQ(result->countryCode, "CN");
  EXPECT_EQ(result->point, common::gcj02ToWgs84({39.908823, 116.39747}));
  // Without this line the test would also pass if gcj02ToWgs84 returned its input unchanged.
  EXPECT_NE(result->point, (common::GeoPoint{39.908823, 116.39747}));
  // The address is kept even when it repeats the region.
  EXPECT_EQ(tencentPlaceResult(json::parse(
                R"({"title":"X","address":"北京市","province":"北京市","location":{"lat":1,"lng":2}})"))
                ->subtitle,
            "北京市 · 北京市");
  EXPECT_FALSE(tencentPlaceResult(json::parse(R"({"title":"X","location":"1,2"})")));
  EXPECT_FALSE(tencentPlaceResult(json::parse(R"({"title":7,"location":{"lat":1,"lng":2}})")));
}

TEST(KeyProviderReaders, AmapLocationsAreLongitudeCommaLatitude) {
  struct Case {
    json location;
    bool read;
  };
  // The text must hold exactly two numbers, with blanks allowed around them. Longitude comes
  // first, so 200 is out of range, and a JSON list is refused even when its numbers would fit.
  const std::vector<Case> cases{{"116.397,39.909", true},  {" 116.397 , 39.909 ", true}, {"116.397,39.909,5", false},
                                {"116.397", false},        {"200,39", false},            {"116,x", false},
                                {json::array({116, 39}), false}};
  for (const Case& c : cases) {
    EXPECT_EQ(amapPlaceResult({{"name", "X"}, {"location", c.location}}).has_value(), c.read) << c.location.dump();
  }
  // The address is an empty list here, not a text, and counts as no address, so the subtitle is
  // the region alone.
  const auto result = amapPlaceResult(json::parse(
      R"({"name":"故宫","location":"116.397,39.918","pname":"北京市","cityname":"北京市","adname":"东城区",
          "address":[]})"));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->subtitle, "北京市东城区");
  EXPECT_EQ(result->point, common::gcj02ToWgs84({39.918, 116.397}));
}

TEST(KeyProviderReaders, BaiduAndHuaweiReadLocationMapsInRange) {
  // Province, city and area join to 浙江省杭州市西湖区, the same text as the address, so it is shown once.
  // The Tencent reader keeps such a repeat.
  const auto baidu = baiduPlaceResult(json::parse(
      R"({"name":"西湖","location":{"lat":"30.25","lng":120.15},"province":"浙江省","city":"杭州市","area":"西湖区",
          "address":"浙江省杭州市西湖区"})"));
  ASSERT_TRUE(baidu);
  EXPECT_EQ(baidu->subtitle, "浙江省杭州市西湖区");
  EXPECT_FALSE(baiduPlaceResult(json::parse(R"({"name":"X","location":{"lat":91,"lng":1}})")));

  // The country code comes from the nested address map, while the subtitle is the trimmed
  // formatAddress.
  const auto huawei = huaweiPlaceResult(json::parse(
      R"({"name":"Victoria Peak","formatAddress":" Peak Road ","address":{"countryCode":"HK"},
          "location":{"lat":22.27,"lng":114.15}})"));
  ASSERT_TRUE(huawei);
  EXPECT_EQ(huawei->subtitle, "Peak Road");
  EXPECT_EQ(huawei->countryCode, "HK");
  // Hong Kong lies outside the GCJ-02 area: the point is unchanged.
  EXPECT_EQ(huawei->point, (common::GeoPoint{22.27, 114.15}));
  EXPECT_FALSE(huaweiPlaceResult(json::parse(R"({"location":{"lat":1,"lng":1}})")));
}

TEST(KeyProviderReaders, GoogleResultsSplitTheFormattedAddress) {
  // The title is the part before the first comma and the subtitle takes at most four more, so Sol
  // is cut. For the country code, the locality is passed over, then the country component with an
  // empty short_name, and US is taken.
  const auto result = googlePlaceResult(json::parse(R"({
      "formatted_address":"1600 Amphitheatre Pkwy, Mountain View, CA 94043, USA, Earth, Sol",
      "geometry":{"location":{"lat":37.42,"lng":-122.08}},
      "address_components":[{"types":["locality"],"short_name":"MV"},{"types":["country"],"short_name":""},
                            {"types":["country","political"],"short_name":"US"}]})"));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->title, "1600 Amphitheatre Pkwy");
  EXPECT_EQ(result->subtitle, "Mountain View, CA 94043, USA, Earth");
  EXPECT_EQ(result->countryCode, "US");
  EXPECT_EQ(result->point, (common::GeoPoint{37.42, -122.08}));

  // Without a geometry member the point is read from a top-level location. An address without a
  // comma gives a title and no subtitle.
  const auto bare = googlePlaceResult(json::parse(R"({"formatted_address":"Nauru","location":{"lat":-0.5,"lng":166.9}})"));
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->title, "Nauru");
  EXPECT_FALSE(bare->subtitle);
  EXPECT_FALSE(bare->countryCode);
  EXPECT_FALSE(googlePlaceResult(json::parse(R"({"formatted_address":"X"})")));
}

TEST(KeyProviderReaders, MapboxTitlesComeFromTheTextOrThePlaceName) {
  struct Case {
    json feature;
    std::optional<std::string> title;
    std::optional<std::string> subtitle;
  };
  // center holds longitude first. An empty text makes the whole place_name the title, and the
  // subtitle is then its first four parts. Otherwise parts that are blank or equal to the title
  // are left out, so "Paris, ,Paris" leaves no subtitle.
  const std::vector<Case> cases{
      {{{"center", {2.35, 48.85}}, {"text", ""}, {"place_name", "A, B, C, D, E"}}, "A, B, C, D, E", "A, B, C, D"},
      {{{"center", {2.35, 48.85}}, {"text", "Paris"}, {"place_name", "Paris, Île-de-France, France"}},
       "Paris",
       "Île-de-France, France"},
      {{{"center", {2.35, 48.85}}, {"text", "Paris"}, {"place_name", "Paris"}}, "Paris", std::nullopt},
      {{{"center", {2.35, 48.85}}, {"text", "Paris"}, {"place_name", "Paris, ,Paris"}}, "Paris", std::nullopt},
      {{{"center", {2.35, 48.85}}, {"text", " "}}, std::nullopt, std::nullopt},
      {{{"center", {2.35}}, {"text", "Paris"}}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto result = mapboxPlaceResult(c.feature);
    ASSERT_EQ(result.has_value(), c.title.has_value()) << c.feature.dump();
    if (!result) continue;
    EXPECT_EQ(result->title, *c.title);
    EXPECT_EQ(result->subtitle, c.subtitle) << c.feature.dump();
    EXPECT_EQ(result->point, (common::GeoPoint{48.85, 2.35}));
    EXPECT_FALSE(result->countryCode);
  }
}

TEST(KeyProviderReaders, TheListStepDropsUnreadableAndSensitiveEntriesAndCuts) {
  // Four entries must go: junk is not an object, B has no location, 军事基地 is sensitive by its title
  // and C by its address.
  const json entries = json::parse(R"([
      {"name":"A","location":"1,2"}, "junk", {"name":"B"}, {"name":"军事基地","location":"1,2"},
      {"name":"C","location":"1,2","address":"secret base road"}, {"name":"D","location":"1,2"},
      {"name":"E","location":"1,2"}])");
  auto titles = [&](int limit) {
    std::vector<std::string> out;
    for (const PlaceResult& result : readPlaceEntries(entries, amapPlaceResult, limit)) out.push_back(result.title);
    return out;
  };
  EXPECT_EQ(titles(12), (std::vector<std::string>{"A", "D", "E"}));
  // The limit counts kept results, not entries read: D is the sixth entry, yet it is the second
  // result.
  EXPECT_EQ(titles(2), (std::vector<std::string>{"A", "D"}));
  EXPECT_TRUE(titles(0).empty());
  EXPECT_TRUE(readPlaceEntries(json::object(), amapPlaceResult, 5).empty());
}

}  // namespace
}  // namespace orvane::home
