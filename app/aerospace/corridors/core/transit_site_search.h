#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "aerospace/corridors/core/corridor_records.h"
#include "aerospace/corridors/core/ground_site.h"
#include "base/calendar_date.h"
#include "base/zone_rules.h"

namespace orvane::aerospace {

// The photography goal of a transit site search, in this order (the order is
// the member index).
enum class TransitSiteGoal { moreTransits, headOn, turning, doubleAircraft };

inline constexpr std::array<TransitSiteGoal, 4> kTransitSiteGoals{
    TransitSiteGoal::moreTransits, TransitSiteGoal::headOn, TransitSiteGoal::turning, TransitSiteGoal::doubleAircraft};

// What to search: the analysis whose flights are replayed on `date` (its
// year, month and day, clock times taken and rebuilt in `timeZone`) around
// `centre`, for `goal`. The radius is usable above 0 up to 50 km. Without
// candidates the search builds its own grid of them around the centre, at
// the centre's height.
struct TransitSiteSearchRequest {
  std::shared_ptr<const CorridorSiteResult> siteResult{};
  GroundSite centre{};
  double radiusKm = 10;
  base::CalendarDate date{};
  std::shared_ptr<const base::IanaZone> timeZone{};
  TransitSiteGoal goal = TransitSiteGoal::moreTransits;
  std::optional<std::vector<GroundSite>> candidates{};
};

// A 5-minute slot of the chosen date in which transits were replayed, with
// the counts of its transits (all, lighting class 2, classes 1 or 2).
struct TransitTimeWindow {
  std::int64_t startMs = 0;  // UTC milliseconds since the epoch
  std::int64_t endMs = 0;    // start + 5 minutes
  bool moon = false;         // false for the Sun
  int transitCount = 0;
  int twilightCount = 0;
  int goodLightCount = 0;

  friend bool operator==(const TransitTimeWindow&, const TransitTimeWindow&) = default;
};

// One evaluated site: its accepted transits (for doubleAircraft: pairs) over
// the analysed period, per day, its windows of the chosen date in rank
// order, and how many of its transits had good light.
struct TransitSiteCandidate {
  GroundSite site{};
  double transitsPerDay = 0;
  int transitCount = 0;
  double days = 0;
  std::vector<TransitTimeWindow> windows{};
  int twilightCount = 0;   // lighting class 2
  int goodLightCount = 0;  // lighting class 1 or 2

  friend bool operator==(const TransitSiteCandidate&, const TransitSiteCandidate&) = default;
};

// At most kMaxTransitSiteCandidates candidates in rank order, and the number
// of flight segments the search used (0 for an empty result).
struct TransitSiteSearchResult {
  std::vector<TransitSiteCandidate> candidates{};
  int segmentCount = 0;

  friend bool operator==(const TransitSiteSearchResult&, const TransitSiteSearchResult&) = default;
};

inline constexpr std::size_t kMaxTransitSiteCandidates = 12;
inline constexpr double kMaxTransitSiteRadiusKm = 50;

// Ranks places near the request's centre from which the analysed flights,
// replayed at their local clock times on the chosen date, cross the Sun or
// the Moon. Pure: reads only the request and the astronomy engine. An
// unsearchable request (truncated site, a period of 0 days or less, a radius
// outside (0, 50]) gives the empty result. A null time zone is UTC; a zone
// that cannot place the date's clock times throws (std::out_of_range).
TransitSiteSearchResult runTransitSiteSearch(const TransitSiteSearchRequest& request);

// The candidates ranked: twilight transits, then good-light transits, then
// transits per day (each more first), then nearer the centre first; one
// closer than 100 m to a better one is dropped; at most 12 are kept.
std::vector<TransitSiteCandidate> rankTransitSiteCandidates(std::vector<TransitSiteCandidate> candidates,
                                                            const GroundSite& centre);

}  // namespace orvane::aerospace
