// The tracks page's stored choices, its sort options and the elapsed clock.
#include "user_data/tracks/page/core/track_list_choices.h"

#include <gtest/gtest.h>

#include <map>

namespace orvane::user_data {
namespace {

// The map is moved into the returned function, so the reader stays valid after the caller's
// temporary is gone. A key that is absent gives nullopt, which differs from a stored empty text.
StoredTextReader readerOf(std::map<std::string, std::string> stored) {
  return [stored = std::move(stored)](const std::string& key) -> std::optional<std::string> {
    const auto found = stored.find(key);
    return found == stored.end() ? std::nullopt : std::optional(found->second);
  };
}

// With nothing stored, the values of a default-constructed TrackListChoices must come through
// untouched, so those member defaults are what a new user sees.
TEST(TrackListChoices, FreshInstallIsImportedDescendingWithEveryFilterAtAll) {
  const TrackListChoices fresh = applyStoredTrackListChoices({}, readerOf({}));
  EXPECT_EQ(fresh.sortKey, TrackSortKey::imported);
  EXPECT_EQ(fresh.sortDirection, TrackSortDirection::descending);
  EXPECT_EQ(fresh.kindFilter, TrackKindFilter::all);
  EXPECT_EQ(fresh.timeFilter, TrackTimeFilter::all);
  EXPECT_EQ(fresh.sourceFilter, TrackSourceFilter::all);
  EXPECT_EQ(fresh.visibilityFilter, TrackVisibilityFilter::all);
}

// The names arrays are indexed by enum value, so a member added or moved in one but not the other
// breaks this test. Each name is read from a store holding just that key, then written back and
// compared.
TEST(TrackListChoices, EveryMemberNameRoundTripsThroughItsKey) {
  const auto check = [](const char* key, const auto& names, auto field) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const TrackListChoices read = applyStoredTrackListChoices({}, readerOf({{key, std::string(names[i])}}));
      EXPECT_EQ(static_cast<std::size_t>(read.*field), i) << key << " " << names[i];
      // Stays false when the key is missing from the written list, so a forgotten key fails as
      // well as a wrong value.
      bool written = false;
      for (const auto& [k, v] : trackListFilterPrefs(read)) {
        if (k == key) written = v == names[i];
      }
      EXPECT_TRUE(written) << key << " " << names[i];
    }
  };
  check(kTrackListSortPref, kTrackSortKeyNames, &TrackListChoices::sortKey);
  check(kTrackListSortDirectionPref, kTrackSortDirectionNames, &TrackListChoices::sortDirection);
  check(kTrackListKindPref, kTrackKindFilterNames, &TrackListChoices::kindFilter);
  check(kTrackListTimePref, kTrackTimeFilterNames, &TrackListChoices::timeFilter);
  check(kTrackListSourcePref, kTrackSourceFilterNames, &TrackListChoices::sourceFilter);
  check(kTrackListVisibilityPref, kTrackVisibilityFilterNames, &TrackListChoices::visibilityFilter);
}

// Names match exactly: a capital, a trailing blank or an empty text is enough to be refused. Each
// key is judged alone, so the valid region is taken while the five others keep their current
// values.
TEST(TrackListChoices, NamesThatAreNoMemberLeaveTheCurrentValue) {
  TrackListChoices current;
  current.sortKey = TrackSortKey::points;
  current.timeFilter = TrackTimeFilter::retimed;
  const TrackListChoices read = applyStoredTrackListChoices(
      current, readerOf({{kTrackListSortPref, "Distance"}, {kTrackListSortDirectionPref, "up"},
                         {kTrackListKindPref, "region"}, {kTrackListTimePref, ""}, {kTrackListSourcePref, "all "},
                         {kTrackListVisibilityPref, "visible"}}));
  TrackListChoices expected = current;
  expected.kindFilter = TrackKindFilter::region;
  EXPECT_EQ(read, expected);
}

// Keys and values are spelled out here instead of using the constants, because a changed spelling
// would no longer find what users have already stored. The order is compared too.
TEST(TrackListChoices, TheSixFilterKeysAreWrittenTogether) {
  const auto prefs = trackListFilterPrefs({});
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"user_data_track_list_sort_v2", "imported"}, {"user_data_track_list_sort_dir_v2", "descending"},
      {"user_data_track_list_kind", "all"},         {"user_data_track_list_time", "all"},
      {"user_data_track_list_source", "all"},       {"user_data_track_list_visibility", "all"}};
  EXPECT_EQ(prefs, expected);
}

TEST(TrackSortOptions, FourteenPairsEachKeyAscendingThenDescending) {
  const auto options = trackSortOptions();
  ASSERT_EQ(options.size(), 14u);
  for (std::size_t i = 0; i < options.size(); ++i) {
    // Seven keys with two directions each make 14 options, so i / 2 is the key's enum value:
    // option 5 is key 2, descending.
    EXPECT_EQ(static_cast<std::size_t>(options[i].first), i / 2);
    EXPECT_EQ(options[i].second, i % 2 == 0 ? TrackSortDirection::ascending : TrackSortDirection::descending);
  }
  EXPECT_EQ(trackSortOptionLabel("Name", TrackSortDirection::ascending), "Name \u2191");
  EXPECT_EQ(trackSortOptionLabel("Name", TrackSortDirection::descending), "Name \u2193");
}

// Hours appear from 3600 seconds on and are not padded, while minutes and seconds have two digits.
// For example, 307 = 5 * 60 + 7 gives 05:07, and a negative time counts as zero.
TEST(FormatElapsedClock, MinutesBelowAnHourHoursFromAnHour) {
  const std::pair<long long, const char*> cases[] = {
      {0, "00:00"}, {7, "00:07"}, {307, "05:07"}, {3599, "59:59"}, {3600, "1:00:00"}, {3661, "1:01:01"},
      {36000 + 5, "10:00:05"}, {-4, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(formatElapsedClock(seconds), text) << seconds;
}

}  // namespace
}  // namespace orvane::user_data
