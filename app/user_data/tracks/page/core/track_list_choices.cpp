/*
 * Converts the tracks page's sort and filter choices to and from stored preference texts, and
 * supplies the sort menu's options and a clock format. Loading goes through applyStored and saving
 * through nameOf, and both use the same name arrays, so a saved choice reads back as the same
 * member. The search preferences are not handled by these functions.
 */
#include "user_data/tracks/page/core/track_list_choices.h"

#include <cstdio>

#include "common/lists/core/enum_names.h"

namespace orvane::user_data {
namespace {

template <typename Enum, std::size_t N>
std::string_view nameIn(const std::array<std::string_view, N>& names, Enum value) {
  // The enum value is the array index, unchecked, so each name array must list its names in the
  // order of the enum's members.
  return names[static_cast<std::size_t>(value)];
}

template <typename Enum, std::size_t N>
void applyStored(Enum& field, const std::array<std::string_view, N>& names, const StoredTextReader& read,
                 const char* key) {
  // A missing or unknown text leaves the field alone, so the value already in it acts as the
  // default.
  if (const std::optional<Enum> member = common::enumByName<Enum>(names, read(key))) field = *member;
}

}  // namespace

std::string_view nameOf(TrackSortKey key) { return nameIn(kTrackSortKeyNames, key); }
std::string_view nameOf(TrackSortDirection direction) { return nameIn(kTrackSortDirectionNames, direction); }
std::string_view nameOf(TrackKindFilter filter) { return nameIn(kTrackKindFilterNames, filter); }
std::string_view nameOf(TrackTimeFilter filter) { return nameIn(kTrackTimeFilterNames, filter); }
std::string_view nameOf(TrackSourceFilter filter) { return nameIn(kTrackSourceFilterNames, filter); }
std::string_view nameOf(TrackVisibilityFilter filter) { return nameIn(kTrackVisibilityFilterNames, filter); }

// Works on its own copy of the choices. Each key here is paired with the same field as in
// trackListFilterPrefs; a new choice has to be added to both, or it will not survive a save and
// load.
TrackListChoices applyStoredTrackListChoices(TrackListChoices choices, const StoredTextReader& read) {
  applyStored(choices.sortKey, kTrackSortKeyNames, read, kTrackListSortPref);
  applyStored(choices.sortDirection, kTrackSortDirectionNames, read, kTrackListSortDirectionPref);
  applyStored(choices.kindFilter, kTrackKindFilterNames, read, kTrackListKindPref);
  applyStored(choices.timeFilter, kTrackTimeFilterNames, read, kTrackListTimePref);
  applyStored(choices.sourceFilter, kTrackSourceFilterNames, read, kTrackListSourcePref);
  applyStored(choices.visibilityFilter, kTrackVisibilityFilterNames, read, kTrackListVisibilityPref);
  return choices;
}

std::vector<std::pair<std::string, std::string>> trackListFilterPrefs(const TrackListChoices& choices) {
  return {{kTrackListSortPref, std::string(nameOf(choices.sortKey))},
          {kTrackListSortDirectionPref, std::string(nameOf(choices.sortDirection))},
          {kTrackListKindPref, std::string(nameOf(choices.kindFilter))},
          {kTrackListTimePref, std::string(nameOf(choices.timeFilter))},
          {kTrackListSourcePref, std::string(nameOf(choices.sourceFilter))},
          {kTrackListVisibilityPref, std::string(nameOf(choices.visibilityFilter))}};
}

bool trackSheetFiltersActive(const TrackListChoices& choices) {
  // Sorting and the kind filter are left out on purpose of the test: changing them alone gives
  // false.
  return choices.timeFilter != TrackTimeFilter::all || choices.sourceFilter != TrackSourceFilter::all ||
         choices.visibilityFilter != TrackVisibilityFilter::all;
}

std::vector<std::pair<TrackSortKey, TrackSortDirection>> trackSortOptions() {
  std::vector<std::pair<TrackSortKey, TrackSortDirection>> options;
  // Runs over the name array, so a key added there appears in the menu too. Key i takes options 2i
  // and 2i + 1.
  for (std::size_t i = 0; i < kTrackSortKeyNames.size(); ++i) {
    const auto key = static_cast<TrackSortKey>(i);
    options.emplace_back(key, TrackSortDirection::ascending);
    options.emplace_back(key, TrackSortDirection::descending);
  }
  return options;
}

std::string trackSortOptionLabel(const std::string& keyWord, TrackSortDirection direction) {
  return keyWord + (direction == TrackSortDirection::ascending ? " \u2191" : " \u2193");
}

std::string formatElapsedClock(long long seconds) {
  // Negative input shows as "00:00".
  if (seconds < 0) seconds = 0;
  const long long hours = seconds / 3600;
  // Evaluated left to right: whole minutes first, then the part below an hour. 3725 s gives 62
  // minutes, then 2, and the text "1:02:05".
  const int minutes = static_cast<int>(seconds / 60 % 60);
  const int secs = static_cast<int>(seconds % 60);
  // Room for the largest long long: its hours take 16 digits, and the rest adds 6 characters and
  // the terminator.
  char text[40];
  if (hours == 0) {
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, secs);
  }
  return text;
}

}  // namespace orvane::user_data
