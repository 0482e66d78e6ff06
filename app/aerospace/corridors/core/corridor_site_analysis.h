#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "aerospace/corridors/core/corridor_local_frame.h"
#include "aerospace/corridors/core/corridor_records.h"
#include "aerospace/corridors/core/ground_site.h"

namespace orvane::aerospace {

// The computations the corridor controller runs on a site result for one
// observer: which sections can put a flight in front of the Sun or the Moon,
// the merge of overlapping visible corridors, and the sections the map
// emphasises. Plain functions of their inputs, for short-lived background
// workers. The Zuzur is the 6,371 km sphere; distances are haversine and a
// section's local frame is equirectangular.

// The corridors to test for one observer.
struct CorridorVisibilityRequest {
  std::vector<CorridorResult> corridors{};
  GroundSite observer{};
};

// The site whose corridors are merged for one observer.
struct CorridorMergeRequest {
  CorridorSiteResult site{};
  GroundSite observer{};
};

// One flag per section: per corridor, per effective path, per section, in order.
using CorridorSectionFlags = std::vector<std::vector<std::vector<bool>>>;

// The offsets of a point (degrees) in the section's equirectangular frame.
CorridorLocalOffset sectionLocalOffset(const CorridorSection& section, double latitude, double longitude);

// Sections of the same traffic: bearings less than 30 degrees apart, medians
// within 6,000 ft when both are at least 30,000 ft, else within 3,500 ft.
bool sectionsCompatible(const CorridorSection& a, const CorridorSection& b);

// Whether a body of declination up to 29.5 degrees can stand 1 degree above
// the observer's horizon in the direction of the section, whose horizontal
// extent is `extentKm`.
bool sectionAzimuthPossible(const GroundSite& observer, const CorridorSection& section, double extentKm);

// Whether section `index` of `path` can put a flight in front of the Sun or
// the Moon for the observer.
bool sectionTransitCapable(std::span<const CorridorSection> path, std::size_t index, const GroundSite& observer);

// The visibility of every section of every effective path of the corridors.
CorridorSectionFlags corridorVisibilityFlags(const CorridorVisibilityRequest& request);

// The ascending indexes of the corridors with at least one visible section.
std::vector<std::size_t> visibleCorridorIndexes(const CorridorVisibilityRequest& request);

// Shaped like the visibility flags: a corridor with a section that is both
// visible and within 110 km of the observer has every section within 110 km
// flagged; any other corridor has none.
CorridorSectionFlags corridorHighlightFlags(const CorridorVisibilityRequest& request);

// A copy for the map: its paths (the effective paths) hold the sections
// without observations, its sections are those paths concatenated and it has
// no passes.
CorridorResult corridorWithoutObservations(const CorridorResult& corridor);

// Whether the section lies on the corridor: some pair of its consecutive
// sections, both compatible with it and at most 8 km apart, passes within
// 2 km along and across of its centre.
bool sectionOnCorridor(const CorridorSection& section, const CorridorResult& corridor);

// The share of the shorter corridor's sections that lie on the other, or 0
// when it is below 0.6, the longest run of matching sections is shorter than
// 3, or either corridor has no observations.
double corridorOverlapScore(const CorridorResult& a, const CorridorResult& b);

// The crossings of the section's across-line by the flights seen at pairs of
// consecutive sections of the corridor, one per flight in first-seen order.
std::vector<CorridorObservation> matchSectionObservations(const CorridorSection& section,
                                                          const CorridorResult& corridor);

// The corridors grouped by overlap with each group's first member, each group
// of two or more merged, sorted by number of passes, most first.
std::vector<CorridorResult> groupCorridors(const std::vector<CorridorResult>& corridors,
                                           const GroundSite& observer);

// One corridor from a group: the first member's sections re-centred on the
// combined traffic, the secondaries' runs that leave it as further paths, and
// one pass per flight.
CorridorResult mergeCorridorGroup(const std::vector<CorridorResult>& group, const GroundSite& observer);

// The q-quantile of the values, interpolated linearly between neighbours of
// the sorted copy. The values must not be empty.
double interpolatedQuantile(std::vector<double> values, double q);

// The site's corridors for the observer: the visible ones grouped and merged,
// the others unchanged, all sorted by number of passes, most first. No
// corridor is dropped.
std::vector<CorridorResult> mergeSiteCorridors(const CorridorMergeRequest& request);

}  // namespace orvane::aerospace
