#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "user_data/tracks/core/track.h"
#include "user_data/tracks/page/core/track_list_choices.h"

namespace orvane::user_data {

// The words of the track kinds in the reader's language, as searched and sorted.
struct TrackKindWords {
  std::string flight;
  std::string rocket;
  std::string trail;
  std::string region;
};

// The kind word of a track: the region word for regions, else its kind's word.
const std::string& trackKindWord(const Track& track, const TrackKindWords& words);

// What a search is matched against, lower-cased: title, subtitle, source, kind
// word, time mode name, aircraft type, "shown visible" for a visible editable
// track and "hidden" for a hidden one, joined by single spaces.
std::string trackSearchText(const Track& track, const TrackKindWords& words);

// The query of a search text: trimmed, then lower-cased.
std::string trackSearchQuery(const std::string& searchText);

bool passesTrackSearch(const Track& track, const std::string& query, const TrackKindWords& words);
bool passesTrackTimeFilter(const Track& track, TrackTimeFilter filter);
bool passesTrackSourceFilter(const Track& track, TrackSourceFilter filter);
bool passesTrackVisibilityFilter(const Track& track, TrackVisibilityFilter filter);
bool matchesTrackKindFilter(const Track& track, TrackKindFilter filter);

// Path lengths in metres by track id, known only for the tracks measured so far.
using TrackDistances = std::map<std::string, double>;

// Below 0 when `a` sorts first, above 0 when `b` does, 0 when their keys are
// equal; descending negates the whole comparison, so tracks without a start
// or a known distance come last ascending and first descending.
int compareTracks(const Track& a, const Track& b, TrackSortKey key, TrackSortDirection direction,
                  const TrackKindWords& words, const TrackDistances& distances);

// The tracks that pass the search, time, source and visibility tests, sorted
// by the chosen key; equal keys keep their order in `all`.
std::vector<const Track*> filterAndSortTracks(const std::vector<const Track*>& all, const TrackListChoices& choices,
                                              const std::string& searchText, const TrackKindWords& words,
                                              const TrackDistances& distances);

// For each kind filter in member order, how many of `filtered` it lets pass.
std::array<int, 5> trackKindCounts(const std::vector<const Track*>& filtered);

// The tracks of `filtered` that pass the kind filter, in order.
std::vector<const Track*> displayedTracks(const std::vector<const Track*>& filtered, TrackKindFilter filter);

// Whether the summary bar shows: the list is narrowed, by the search or the
// sheet's filters (the kind filter alone does not count).
bool showsTrackFilterSummary(const TrackListChoices& choices, const std::string& searchText, std::size_t displayed,
                             std::size_t total);

}  // namespace orvane::user_data
