#pragma once

#include <optional>
#include <string>

#include "user_data/lists/marker_list_filters.h"

namespace orvane::platform {
class Preferences;
}

namespace orvane::user_data {

// The preference keys of the marker list; the online list appends "_online"
// to each, so the two lists never share a value.
inline constexpr const char* kMarkerListSortKey = "user_data_marker_list_sort_v2";
inline constexpr const char* kMarkerListSortDirectionKey = "user_data_marker_list_sort_dir_v2";
inline constexpr const char* kMarkerListDistanceKey = "user_data_marker_list_distance";
inline constexpr const char* kMarkerListKindKey = "user_data_marker_list_kind";
inline constexpr const char* kMarkerListTabKey = "user_data_marker_list_tab";
inline constexpr const char* kMarkerListCategoriesKey = "user_data_marker_list_categories";
inline constexpr const char* kMarkerListAttributesKey = "user_data_marker_list_attributes";
inline constexpr const char* kMarkerListRatingsKey = "user_data_marker_list_ratings";
inline constexpr const char* kMarkerListSearchKey = "user_data_marker_list_search";

// The key of one list: `key`, with "_online" on the online list.
std::string markerListPrefKey(const char* key, bool online);

// Writes the eight keys other than the search.
void saveMarkerListPrefs(platform::Preferences& store, const MarkerListFilters& filters, bool online);

// Writes the trimmed search text.
void saveMarkerListSearch(platform::Preferences& store, const std::string& search, bool online);

// Applies the stored choices onto `filters` in the order the list restores
// them: kind and tab, an explicit sort only of name, height or size (with its
// direction), the sort that follows the tab, the distance (on the online list
// only a value above 0 and not above the online default), categories
// (without general on the online list), attributes and ratings. Texts that
// name no member are ignored. Answers the stored search text when it is not
// empty.
std::optional<std::string> restoreMarkerListPrefs(const platform::Preferences& store, MarkerListFilters& filters,
                                                  bool online, bool imperial);

}  // namespace orvane::user_data
