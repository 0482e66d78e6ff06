// The memory cache keys of root documents and their API keys.
#include <gtest/gtest.h>

#include "user_data/threed_tiles/core/query_parameters.h"
#include "user_data/threed_tiles/core/root_cache_key.h"

namespace orvane::user_data {
namespace {

TEST(RootCacheKey, UrlThenHeadersSortedByName) {
  // The key is a JSON array, the URL first and then one name and value pair per header. Sorting by
  // name gives the same key whatever order the headers arrive in.
  EXPECT_EQ(rootCacheKey("https://t.example/v1/3dtiles/root.json?key=K",
                         {{"user-agent", "UA"}, {"accept-language", "de"}, {"referer", "http://127.0.0.1:8752/"}}),
            R"(["https://t.example/v1/3dtiles/root.json?key=K",["accept-language","de"],["referer","http://127.0.0.1:8752/"],["user-agent","UA"]])");
  EXPECT_EQ(rootCacheKey("u", {}), R"(["u"])");
  // Bytes that are no UTF-8 do not break the key.
  EXPECT_FALSE(rootCacheKey("u", {{"user-agent", "\xff"}}).empty());
}

TEST(RootCacheKey, ApiKeyOfTheUrl) {
  // The API key is read back out of the cache key and decoded, so "%2B" becomes "+".
  EXPECT_EQ(rootCacheKeyApiKey(rootCacheKey("https://t/v1/3dtiles/root.json?session=s&key=A%2BB", {})), "A+B");
  EXPECT_EQ(rootCacheKeyApiKey(rootCacheKey("https://t/v1/3dtiles/root.json", {})), "");
  EXPECT_EQ(rootCacheKeyApiKey("not json"), "");
  // Valid JSON, but its first element is a number and not a URL, so the answer is empty.
  EXPECT_EQ(rootCacheKeyApiKey("[1]"), "");
}

TEST(QueryParameterList, DecodeKeepsFirstPlaceAndLastValue) {
  const QueryParameterList expected{{"key", "k2"}, {"a b", "c+d"}, {"flag", ""}};
  // "key" keeps its first place but takes the later value k2. The empty piece in "&&" is skipped,
  // and "flag" gets an empty value.
  EXPECT_EQ(decodeQueryParameters("key=k1&a+b=c%2Bd&&flag&key=k2"), expected);
  EXPECT_EQ(decodeQueryParameters(""), QueryParameterList{});
  EXPECT_EQ(encodeQueryParameters(expected), "key=k2&a+b=c%2Bd&flag=");
  // The slash and both UTF-8 bytes of "é" are escaped; the other marks stay.
  EXPECT_EQ(encodeQueryParameters({{"x", "~-._/é"}}), "x=~-._%2F%C3%A9");
}

TEST(QueryParameterList, OneParameterOfAUrl) {
  // The fragment after "#" is not searched, so "key=frag" never counts.
  EXPECT_EQ(urlQueryParameter("https://h/p?key=abc&session=s#key=frag", "key"), "abc");
  EXPECT_EQ(urlQueryParameter("https://h/p?session=s#key=frag", "key"), std::nullopt);
  EXPECT_EQ(urlQueryParameter("https://h/p", "key"), std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
