/*
 * Pins down how cached search results are keyed, written as JSON text, read back, aged and pruned.
 * Results go through encodeSearchCache and decodeSearchCache together, and the decoder is also fed
 * handwritten text of the wrong shape. Order matters throughout: entries() lists keys as they were
 * first put, and the JSON text has to keep that order. The current time is passed in as an
 * argument, so the age limits can be tested to the microsecond.
 */
#include "home/search/core/search_cache_records.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace orvane::home {
namespace {

constexpr std::int64_t kNowMs = 1'780'000'000'000;
constexpr std::int64_t kDayMs = 86'400'000;

base::DateTime at(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true); }

PlaceResult place(std::string title) {
  return PlaceResult{.title = std::move(title), .point = {1, 2}};
}

TEST(SearchCacheKey, JoinsProviderAndTrimmedLowerQuery) {
  // The hex escapes end after 01 because g and z are not hex digits. A provider name starting with
  // a to f would be swallowed by the escape and need a split literal.
  EXPECT_EQ(searchCacheKey("geonames", "  Zürich HB \n"), std::string("pill\x01geonames\x01zürich hb"));
}

TEST(SearchCacheRecords, RoundTripsResultsWithOptionalMembers) {
  SearchCacheMap map;
  map.put("k1", {.storedAt = at(kNowMs),
                 .results = {PlaceResult{.title = "Bern", .subtitle = "Switzerland", .countryCode = "ch",
                                         .point = {46.948, 7.4474}},
                             PlaceResult{.title = "Bern NC", .point = {35.1, -77.0}}}});
  map.put("k2", {.storedAt = at(kNowMs - 5), .results = {place("x")}});
  const std::string text = encodeSearchCache(map);
  // The second result has no subtitle or country code, so those members are left out instead of
  // written as null. Parsing with ordered_json keeps the written member order for this text
  // comparison.
  EXPECT_EQ(nlohmann::ordered_json::parse(text)["k1"]["r"][1].dump(), R"({"title":"Bern NC","lat":35.1,"lng":-77.0})");

  const SearchCacheMap read = decodeSearchCache(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read.entries()[0].first, "k1");
  EXPECT_EQ(read.entries()[0].second.results, map.find("k1")->results);
  EXPECT_EQ(read.entries()[0].second.storedAt.millisecondsSinceEpoch(), kNowMs);
  EXPECT_EQ(read.entries()[1].first, "k2");
}

TEST(SearchCacheRecords, SkipsValuesOfTheWrongShape) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> keys;
  };
  // Damage is contained at three levels. A bad time or list costs one entry, a missing lat or
  // title costs one result, and an entry left without results is dropped. A member of the wrong
  // type, such as subtitle 7, stops the reading: a was already read and stays, while b and the
  // well-formed c are lost. The huge time is 2^64 - 1, which does not fit a signed 64-bit integer.
  const Case cases[] = {
      {"not JSON", "{oops", {}},
      {"not an object", "[1,2]", {}},
      {"float time", R"({"a":{"t":1.5,"r":[{"title":"A","lat":1,"lng":2}]},"b":{"t":1,"r":[{"title":"B","lat":1,"lng":2}]}})",
       {"b"}},
      {"r not a list", R"({"a":{"t":1,"r":{}}})", {}},
      {"only results without a title", R"({"a":{"t":1,"r":[{"lat":1,"lng":2},{"title":3,"lat":1,"lng":2}]}})", {}},
      {"missing lat skips the result", R"({"a":{"t":1,"r":[{"title":"A","lng":2},{"title":"B","lat":1,"lng":2}]}})",
       {"a"}},
      {"a type error ends the reading", R"({"a":{"t":1,"r":[{"title":"A","lat":1,"lng":2}]},"b":{"t":1,"r":[{"title":"B","subtitle":7,"lat":1,"lng":2}]},"c":{"t":1,"r":[{"title":"C","lat":1,"lng":2}]}})",
       {"a"}},
      {"a text latitude is a type error", R"({"a":{"t":1,"r":[{"title":"A","lat":"1","lng":2}]}})", {}},
      {"huge time", R"({"a":{"t":18446744073709551615,"r":[{"title":"A","lat":1,"lng":2}]}})", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> keys;
    const SearchCacheMap read = decodeSearchCache(c.text);
    for (const auto& [key, entry] : read.entries()) keys.push_back(key);
    EXPECT_EQ(keys, c.keys) << c.what;
  }
  const SearchCacheMap integers = decodeSearchCache(R"({"a":{"t":1,"r":[{"title":"A","lat":52,"lng":13}]}})");
  EXPECT_EQ(integers.find("a")->results[0].point.latitude, 52.0);
}

TEST(SearchCacheRecords, FreshForExactlyADay) {
  const SearchCacheEntry entry{.storedAt = at(kNowMs), .results = {place("x")}};
  EXPECT_TRUE(isFreshSearchEntry(entry, at(kNowMs + kDayMs)));
  // The limit itself is still fresh, but one microsecond more is not, so the age must not be cut
  // to whole milliseconds before the comparison.
  EXPECT_FALSE(isFreshSearchEntry(
      entry, base::DateTime::fromMicrosecondsSinceEpoch((kNowMs + kDayMs) * 1000 + 1, true)));
}

TEST(SearchCacheMap, PutKeepsThePlaceAndPruneDropsStaleThenOldest) {
  SearchCacheMap map;
  map.put("stale", {.storedAt = at(kNowMs - kDayMs - 1), .results = {place("s")}});
  for (int i = 0; i < 201; ++i) map.put("k" + std::to_string(i), {.storedAt = at(kNowMs - 1000 + i), .results = {place("x")}});
  // Putting k0 again makes it the newest entry without moving it. Pruning first drops the stale
  // entry, leaving 201, one above the limit of 200. The next to go is the oldest by time, k1 at
  // now - 999; dropping by position would remove k0 instead.
  map.put("k0", {.storedAt = at(kNowMs + 5), .results = {place("newer")}});
  EXPECT_EQ(map.entries()[1].first, "k0") << "a stored key keeps its place";
  map.prune(at(kNowMs));
  ASSERT_EQ(map.size(), 200u);
  EXPECT_EQ(map.find("stale"), nullptr);
  EXPECT_EQ(map.find("k1"), nullptr) << "the oldest fresh entry goes";
  EXPECT_NE(map.find("k0"), nullptr);
  EXPECT_NE(map.find("k2"), nullptr);
  EXPECT_EQ(map.entries()[0].first, "k0");
}

}  // namespace
}  // namespace orvane::home
