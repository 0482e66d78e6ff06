/*
 * Decides which tracks the page lists and in what order. filterAndSortTracks applies the search,
 * time, source and visibility tests and sorts the result; trackKindCounts and displayedTracks then
 * both work on that list. The kind filter is applied last, so the counts for the other kinds stay
 * correct while one kind is selected. The lists hold borrowed pointers, so the tracks must outlive
 * them.
 */
#include "user_data/tracks/page/core/track_list_filtering.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "common/lists/core/search_history.h"
#include "user_data/tracks/core/track_timing.h"

namespace orvane::user_data {
namespace {

// -1, 0 or 1 for a three-way comparison of two values.
template <typename T>
int threeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// A missing value sorts after a present one; two missing ones are equal.
template <typename T>
int compareNullsLast(const std::optional<T>& a, const std::optional<T>& b) {
  // Both values are present here, so the optionals can be read; the tests below handle the cases
  // with one or none.
  if (a && b) return threeWay(*a, *b);
  if (a) return -1;
  if (b) return 1;
  return 0;
}

std::optional<double> distanceOf(const Track& track, const TrackDistances& distances) {
  const auto found = distances.find(track.id);
  // A track missing from the map has no distance, which is different from a distance of 0 when
  // sorting.
  return found == distances.end() ? std::nullopt : std::optional(found->second);
}

std::string_view timeModeName(TrackTimeMode mode) {
  switch (mode) {
    case TrackTimeMode::absolute: return "absolute";
    case TrackTimeMode::relative: return "relative";
    case TrackTimeMode::none: return "none";
  }
  return "none";
}

}  // namespace

const std::string& trackKindWord(const Track& track, const TrackKindWords& words) {
  // Tested before the kind, because a region also carries a kind value that would otherwise give
  // its word. The result refers into `words`, which must outlive it.
  if (isRegionTrack(track)) return words.region;
  switch (track.kind) {
    case TrackKind::flight: return words.flight;
    case TrackKind::rocket: return words.rocket;
    case TrackKind::trail: return words.trail;
  }
  return words.flight;
}

std::string trackSearchText(const Track& track, const TrackKindWords& words) {
  std::string text = track.title;
  const auto add = [&text](std::string_view part) {
    text += ' ';
    text += part;
  };
  if (track.subtitle) add(*track.subtitle);
  if (track.source) add(*track.source);
  add(trackKindWord(track, words));
  // The mode names are fixed English words, while the kind word comes from the caller's language.
  add(timeModeName(track.timeMode));
  if (track.type) add(*track.type);
  // A visible read-only track gets neither word, so searching "shown" does not find it through
  // this part, although the shown filter lets it pass.
  if (track.visible && !track.readOnly) add("shown visible");
  if (!track.visible) add("hidden");
  // Lower-cased in the same way as the query, since the search compares text exactly.
  return common::lowerCased(std::move(text));
}

std::string trackSearchQuery(const std::string& searchText) {
  return common::lowerCased(common::trimmed(searchText));
}

bool passesTrackSearch(const Track& track, const std::string& query, const TrackKindWords& words) {
  // An empty query passes before the search text is built. Otherwise the query is matched as one
  // substring, not word by word, and must already have come through trackSearchQuery.
  return query.empty() || trackSearchText(track, words).find(query) != std::string::npos;
}

bool passesTrackTimeFilter(const Track& track, TrackTimeFilter filter) {
  switch (filter) {
    case TrackTimeFilter::all: return true;
    // A region counts as ready even when trackLacksTimePlacement holds for it.
    case TrackTimeFilter::ready: return isRegionTrack(track) || !trackLacksTimePlacement(track);
    case TrackTimeFilter::needsTime: return trackLacksTimePlacement(track);
    case TrackTimeFilter::noTime: return track.timeMode == TrackTimeMode::none;
    case TrackTimeFilter::retimed: return track.timeMode == TrackTimeMode::absolute && track.overrideStart.has_value();
  }
  return true;
}

bool passesTrackSourceFilter(const Track& track, TrackSourceFilter filter) {
  // An exact, case-sensitive match. A track with another source, or with none, counts as imported.
  const bool recorded = track.source == "Recorded";
  switch (filter) {
    case TrackSourceFilter::all: return true;
    case TrackSourceFilter::imported: return !recorded;
    case TrackSourceFilter::recorded: return recorded;
  }
  return true;
}

bool passesTrackVisibilityFilter(const Track& track, TrackVisibilityFilter filter) {
  switch (filter) {
    case TrackVisibilityFilter::all: return true;
    case TrackVisibilityFilter::shown: return track.visible;
    case TrackVisibilityFilter::hidden: return !track.visible;
  }
  return true;
}

bool matchesTrackKindFilter(const Track& track, TrackKindFilter filter) {
  // Regions are kept out of the flight, rocket and trail cases whatever their kind, so a track
  // passes at most one filter besides `all`.
  const bool region = isRegionTrack(track);
  switch (filter) {
    case TrackKindFilter::all: return true;
    case TrackKindFilter::flight: return !region && track.kind == TrackKind::flight;
    case TrackKindFilter::rocket: return !region && track.kind == TrackKind::rocket;
    case TrackKindFilter::trail: return !region && track.kind == TrackKind::trail;
    case TrackKindFilter::region: return region;
  }
  return true;
}

int compareTracks(const Track& a, const Track& b, TrackSortKey key, TrackSortDirection direction,
                  const TrackKindWords& words, const TrackDistances& distances) {
  int order = 0;
  switch (key) {
    // Titles are compared without regard to case, so "alps" sorts before "Berlin".
    case TrackSortKey::name: order = threeWay(common::lowerCased(a.title), common::lowerCased(b.title)); break;
    // Compares the displayed words, so the order of the kinds changes with the language.
    case TrackSortKey::kind: order = threeWay(trackKindWord(a, words), trackKindWord(b, words)); break;
    case TrackSortKey::start: order = compareNullsLast(resolveTrackStartTime(a), resolveTrackStartTime(b)); break;
    case TrackSortKey::duration:
      order = threeWay(resolveTrackDurationMicroseconds(a), resolveTrackDurationMicroseconds(b));
      break;
    case TrackSortKey::distance: order = compareNullsLast(distanceOf(a, distances), distanceOf(b, distances)); break;
    case TrackSortKey::points: order = threeWay(a.sampleCount, b.sampleCount); break;
    case TrackSortKey::imported: order = threeWay(a.importedAt, b.importedAt); break;
  }
  // Equal keys stay 0 when negated, so they keep their incoming order in both directions instead
  // of being reversed.
  return direction == TrackSortDirection::descending ? -order : order;
}

std::vector<const Track*> filterAndSortTracks(const std::vector<const Track*>& all, const TrackListChoices& choices,
                                              const std::string& searchText, const TrackKindWords& words,
                                              const TrackDistances& distances) {
  // Computed once, as it is the same for every track.
  const std::string query = trackSearchQuery(searchText);
  std::vector<const Track*> filtered;
  for (const Track* track : all) {
    if (passesTrackSearch(*track, query, words) && passesTrackTimeFilter(*track, choices.timeFilter) &&
        passesTrackSourceFilter(*track, choices.sourceFilter) &&
        passesTrackVisibilityFilter(*track, choices.visibilityFilter)) {
      filtered.push_back(track);
    }
  }
  // The strict < 0 is needed for a valid ordering: with <= 0, equal tracks would each claim to
  // come before the other.
  std::stable_sort(filtered.begin(), filtered.end(), [&](const Track* a, const Track* b) {
    return compareTracks(*a, *b, choices.sortKey, choices.sortDirection, words, distances) < 0;
  });
  return filtered;
}

std::array<int, 5> trackKindCounts(const std::vector<const Track*>& filtered) {
  std::array<int, 5> counts{};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // The slot number is cast to the filter, so the array size must match the members of
    // TrackKindFilter. Three flights and one region give {4, 3, 0, 0, 1}; slot 0 is the whole
    // list.
    counts[i] = static_cast<int>(std::count_if(filtered.begin(), filtered.end(), [i](const Track* track) {
      return matchesTrackKindFilter(*track, static_cast<TrackKindFilter>(i));
    }));
  }
  return counts;
}

std::vector<const Track*> displayedTracks(const std::vector<const Track*>& filtered, TrackKindFilter filter) {
  std::vector<const Track*> shown;
  std::copy_if(filtered.begin(), filtered.end(), std::back_inserter(shown),
               [filter](const Track* track) { return matchesTrackKindFilter(*track, filter); });
  return shown;
}

bool showsTrackFilterSummary(const TrackListChoices& choices, const std::string& searchText, std::size_t displayed,
                             std::size_t total) {
  // When nothing is left out there is nothing to summarise, even with a search or filter set.
  if (displayed == total) return false;
  // Trimmed as in trackSearchQuery, so a search of spaces does not count as one.
  return !common::trimmed(searchText).empty() || trackSheetFiltersActive(choices);
}

}  // namespace orvane::user_data
