/*
 * Keeps a marker list's filters in preferences as readable names and reads them back. Saving turns
 * each choice into its name, and restoring looks the name up again, keeping the current value
 * where a single-choice name is unknown. Both directions build their keys through the same helper,
 * so the own and the online list stay apart. The search text is saved by its own call but comes
 * back as the result of the restore.
 */
#include "user_data/lists/marker_list_prefs.h"

#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

// The early return matters: substr would throw if it started at npos. With "  a b " first is 2 and
// the last kept index is 4, so 3 characters, "a b", remain.
std::string trimmedText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::string markerListPrefKey(const char* key, bool online) {
  std::string name(key);
  if (online) name += "_online";
  return name;
}

// The explicitSort flag is not written; restoring sets it again when the stored sort is name,
// height or size.
void saveMarkerListPrefs(platform::Preferences& store, const MarkerListFilters& filters, bool online) {
  auto key = [online](const char* name) { return markerListPrefKey(name, online); };
  store.setString(key(kMarkerListSortKey), std::string(markerSortName(filters.sortKey)));
  store.setString(key(kMarkerListSortDirectionKey), std::string(memberName(filters.sortDirection)));
  store.setString(key(kMarkerListDistanceKey), std::string(memberName(filters.distance)));
  store.setString(key(kMarkerListKindKey), std::string(markerKindName(filters.kind)));
  store.setString(key(kMarkerListTabKey), std::string(markerTabName(filters.tab)));
  std::vector<std::string> categories;
  for (const IconCategory category : filters.categories) categories.emplace_back(iconCategoryName(category));
  store.setStringList(key(kMarkerListCategoriesKey), categories);
  std::vector<std::string> attributes;
  for (const MarkerAttribute attribute : filters.attributes) attributes.emplace_back(markerAttributeName(attribute));
  store.setStringList(key(kMarkerListAttributesKey), attributes);
  // Ratings are stored by position, so their order must match the order in which restoring assigns
  // them.
  std::vector<std::string> ratings;
  for (const RatingFilter& rating : filters.ratings) ratings.push_back(ratingFilterText(rating));
  store.setStringList(key(kMarkerListRatingsKey), ratings);
}

void saveMarkerListSearch(platform::Preferences& store, const std::string& search, bool online) {
  store.setString(markerListPrefKey(kMarkerListSearchKey, online), trimmedText(search));
}

// Changes `filters` in place. A key with no stored value leaves its field as the caller set it, so
// pass in the defaults.
std::optional<std::string> restoreMarkerListPrefs(const platform::Preferences& store, MarkerListFilters& filters,
                                                  bool online, bool imperial) {
  auto text = [&](const char* name) { return store.getString(markerListPrefKey(name, online)); };
  auto list = [&](const char* name) { return store.getStringList(markerListPrefKey(name, online)); };

  if (const auto kind = text(kMarkerListKindKey)) filters.kind = markerKindNamed(*kind).value_or(filters.kind);
  if (const auto tab = text(kMarkerListTabKey)) filters.tab = markerTabNamed(*tab).value_or(filters.tab);

  if (const auto stored = text(kMarkerListSortKey)) {
    const auto sort = markerSortNamed(*stored);
    // An unknown name gives an empty optional, which equals none of the three, so sort, flag and
    // direction all stay untouched.
    if (sort == MarkerSort::name || sort == MarkerSort::height || sort == MarkerSort::size) {
      filters.sortKey = *sort;
      filters.explicitSort = true;
      if (const auto direction = text(kMarkerListSortDirectionKey)) {
        filters.sortDirection = sortDirectionOfName(*direction).value_or(filters.sortDirection);
      }
    }
  }
  // Needs the tab and the explicit sort restored above, so it must stay after them.
  filters.sortFromTab(online);

  if (const auto stored = text(kMarkerListDistanceKey)) {
    if (const auto distance = distanceFilterOfName(*stored)) {
      const int value = distanceFilterValue(*distance);
      if (!online || (value > 0 && value <= distanceFilterValue(onlineDefaultDistance(imperial)))) {
        filters.distance = *distance;
      }
    }
  }
  if (const auto stored = list(kMarkerListCategoriesKey)) {
    // Cleared first so that the stored set replaces the defaults instead of adding to them.
    filters.categories.clear();
    for (const std::string& name : *stored) {
      if (const auto category = iconCategoryNamed(name)) filters.categories.insert(*category);
    }
    if (online) filters.categories.erase(IconCategory::general);
  }
  if (const auto stored = list(kMarkerListAttributesKey)) {
    filters.attributes.clear();
    for (const std::string& name : *stored) {
      if (const auto attribute = markerAttributeNamed(name)) filters.attributes.insert(*attribute);
    }
  }
  if (const auto stored = list(kMarkerListRatingsKey)) {
    // Bounded by both sizes: surplus stored texts are ignored, and ratings without a stored text
    // keep their value.
    for (std::size_t i = 0; i < filters.ratings.size() && i < stored->size(); ++i) {
      filters.ratings[i] = ratingFilterFromText((*stored)[i]);
    }
  }
  const auto search = text(kMarkerListSearchKey);
  if (search && !search->empty()) return search;
  return std::nullopt;
}

}  // namespace orvane::user_data
