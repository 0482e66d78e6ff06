#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::user_data {

// What the tracks page sorts by and how it filters. The member names are what
// the preferences store, so they never change.
enum class TrackSortKey { name, kind, start, duration, distance, points, imported };
enum class TrackSortDirection { ascending, descending };
enum class TrackKindFilter { all, flight, rocket, trail, region };
enum class TrackTimeFilter { all, ready, needsTime, noTime, retimed };
enum class TrackSourceFilter { all, imported, recorded };
enum class TrackVisibilityFilter { all, shown, hidden };

inline constexpr std::array<std::string_view, 7> kTrackSortKeyNames = {"name",   "kind",   "start",   "duration",
                                                                      "distance", "points", "imported"};
inline constexpr std::array<std::string_view, 2> kTrackSortDirectionNames = {"ascending", "descending"};
inline constexpr std::array<std::string_view, 5> kTrackKindFilterNames = {"all", "flight", "rocket", "trail",
                                                                          "region"};
inline constexpr std::array<std::string_view, 5> kTrackTimeFilterNames = {"all", "ready", "needsTime", "noTime",
                                                                          "retimed"};
inline constexpr std::array<std::string_view, 3> kTrackSourceFilterNames = {"all", "imported", "recorded"};
inline constexpr std::array<std::string_view, 3> kTrackVisibilityFilterNames = {"all", "shown", "hidden"};

// The preference keys of the page's choices.
inline constexpr const char* kTrackListSortPref = "user_data_track_list_sort_v2";
inline constexpr const char* kTrackListSortDirectionPref = "user_data_track_list_sort_dir_v2";
inline constexpr const char* kTrackListKindPref = "user_data_track_list_kind";
inline constexpr const char* kTrackListTimePref = "user_data_track_list_time";
inline constexpr const char* kTrackListSourcePref = "user_data_track_list_source";
inline constexpr const char* kTrackListVisibilityPref = "user_data_track_list_visibility";
inline constexpr const char* kTrackListSearchPref = "user_data_track_list_search";
inline constexpr const char* kTrackListSearchHistoryPref = "user_data_track_list_search_history";

// The view choices of one open tracks page, at their fresh-install values.
struct TrackListChoices {
  TrackSortKey sortKey = TrackSortKey::imported;
  TrackSortDirection sortDirection = TrackSortDirection::descending;
  TrackKindFilter kindFilter = TrackKindFilter::all;
  TrackTimeFilter timeFilter = TrackTimeFilter::all;
  TrackSourceFilter sourceFilter = TrackSourceFilter::all;
  TrackVisibilityFilter visibilityFilter = TrackVisibilityFilter::all;

  friend bool operator==(const TrackListChoices&, const TrackListChoices&) = default;
};

std::string_view nameOf(TrackSortKey key);
std::string_view nameOf(TrackSortDirection direction);
std::string_view nameOf(TrackKindFilter filter);
std::string_view nameOf(TrackTimeFilter filter);
std::string_view nameOf(TrackSourceFilter filter);
std::string_view nameOf(TrackVisibilityFilter filter);

// Reads a stored text by preference key (none when missing).
using StoredTextReader = std::function<std::optional<std::string>(const std::string& key)>;

// `choices` with every stored value that names a member applied; a missing
// value or a name that is no member leaves that choice as it was.
TrackListChoices applyStoredTrackListChoices(TrackListChoices choices, const StoredTextReader& read);

// The six filter keys with the member names to store, always written together.
std::vector<std::pair<std::string, std::string>> trackListFilterPrefs(const TrackListChoices& choices);

// Whether the filter sheet's filters (time, source, visibility) narrow the list.
bool trackSheetFiltersActive(const TrackListChoices& choices);

// The fourteen sort options of the sort menu: each key ascending, then descending.
std::vector<std::pair<TrackSortKey, TrackSortDirection>> trackSortOptions();

// A sort option's menu label: the key word, a space and an up arrow for
// ascending or a down arrow for descending.
std::string trackSortOptionLabel(const std::string& keyWord, TrackSortDirection direction);

// Elapsed seconds as "m:ss" padded ("05:07") below an hour, "h:mm:ss" from an hour.
std::string formatElapsedClock(long long seconds);

}  // namespace orvane::user_data
