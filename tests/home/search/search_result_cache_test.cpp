/*
 * Checks that a search result cache keeps place lists in the shared preferences, so that a second
 * cache object can read what a first one stored. The fixture removes the stored key before a test
 * starts and hands the cache a clock that reads its `now` member, so a test ages entries by
 * assigning to `now`.
 */
#include "home/search/search_result_cache.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

constexpr std::int64_t kDayMicros = 86'400'000'000;

class SearchResultCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { preferences().remove(SearchResultCache::kPreferenceKey); }
  static platform::Preferences& preferences() { return platform::Preferences::instance(); }

  base::DateTime now = base::DateTime::fromMillisecondsSinceEpoch(1'780'000'000'123, true);
  SearchResultCache::Clock clock = [this] { return now; };
  const std::string key = searchCacheKey("geonames", "Bern");
  const std::vector<PlaceResult> bern{PlaceResult{.title = "Bern", .countryCode = "ch", .point = {46.948, 7.4474}}};
};

TEST_F(SearchResultCacheTest, StoredListsSurviveARestartForADay) {
  SearchResultCache first(clock);
  first.storeSearchResults(key, bern);
  EXPECT_EQ(first.cachedSearchResults(key), bern);

  SearchResultCache restarted(clock);
  EXPECT_EQ(restarted.cachedSearchResults(key), bern);
  EXPECT_FALSE(restarted.cachedSearchResults(searchCacheKey("google_geocoding", "Bern")));

  // The lookup comes one microsecond after a full day: the entry's age is 86,400,000,001
  // microseconds, just past the limit.
  now = base::DateTime::fromMicrosecondsSinceEpoch(now.microsecondsSinceEpoch() + kDayMicros + 1, true);
  const std::string before = preferences().getString(SearchResultCache::kPreferenceKey).value_or("");
  EXPECT_FALSE(restarted.cachedSearchResults(key)) << "stale";
  EXPECT_EQ(preferences().getString(SearchResultCache::kPreferenceKey), before)
      << "a lookup drops a stale entry from memory only";
}

TEST_F(SearchResultCacheTest, AnEmptyListChangesNothingAndUnreadableTextStartsEmpty) {
  preferences().setString(SearchResultCache::kPreferenceKey, "{not json");
  SearchResultCache cache(clock);
  cache.storeSearchResults(key, {});
  EXPECT_EQ(preferences().getString(SearchResultCache::kPreferenceKey), "{not json");
  EXPECT_FALSE(cache.cachedSearchResults(key));

  // A list with content replaces the unreadable text as a whole, so the stored value decodes to
  // exactly one entry.
  cache.storeSearchResults(key, bern);
  EXPECT_EQ(decodeSearchCache(preferences().getString(SearchResultCache::kPreferenceKey).value_or("")).size(), 1u);
}

}  // namespace
}  // namespace orvane::home
