/*
 * Finds the places around a centre that see the most transits. runTransitSiteSearch checks the
 * request, builds the flight segments and takes the sites given or those of candidateTransitSites,
 * which traces lines of sight to the ground and counts flights per grid cell. Each site is then
 * evaluated in full against all segments, and rankTransitSiteCandidates orders and thins the
 * results. The grid only proposes places; its counts don't reach the result.
 */
#include "aerospace/corridors/core/transit_site_search.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/flight_segments.h"
#include "aerospace/corridors/core/segment_transits.h"

namespace orvane::aerospace {
namespace {

constexpr double kCellKm = 0.25;
constexpr std::size_t kGridCandidates = 63;
// Lets a site on the edge of the radius pass the second distance check despite rounding.
constexpr double kCandidateSlackKm = 0.001;
constexpr double kMinCandidateSpacingKm = 0.1;
constexpr std::array<double, 3> kProbeFractions{0, 0.5, 1};
// Sun before Moon is the order evaluateSiteTransits expects within a segment.
constexpr std::array<TransitBody, 2> kBodies{TransitBody::sun, TransitBody::moon};

double distanceFrom(const GroundSite& centre, const GroundSite& site) {
  return corridorDistanceKm(site.latitude, site.longitude, centre.latitude, centre.longitude);
}

// A 250 m cell of the candidate grid: the first ground point in it and the
// flights whose transits fell into it.
struct SiteGridCell {
  GroundSite site{};
  // Sets of flight ids, so a flight counts once per cell however many of its probes land there.
  std::set<std::string> all{};
  std::set<std::string> goodLight{};
  std::set<std::string> twilight{};
};

// The centre followed by the sites of the 63 cells where the segments' lines
// of sight towards the Sun and the Moon, traced back from the aircraft, meet
// the ground most often (twilight first, then good light, then any).
std::vector<GroundSite> candidateTransitSites(const TransitSiteSearchRequest& request,
                                              const std::vector<FlightSegment>& segments) {
  const GroundSite& centre = request.centre;
  SiteSkyCache cache(centre);
  // A degree of longitude shrinks with the cosine of the latitude, to half at 60 degrees. The
  // floor of 0.01 keeps the scale above 0 at the poles.
  const double cellScaleX =
      kCorridorKmPerDegree * std::max(std::cos(centre.latitude * std::numbers::pi / 180.0), 0.01);
  std::map<std::pair<std::int64_t, std::int64_t>, SiteGridCell> cells;
  for (const FlightSegment& segment : segments) {
    if (request.goal == TransitSiteGoal::turning && segment.turnDegrees < kMinTurningDegrees) continue;
    for (const TransitBody body : kBodies) {
      for (const double x : kProbeFractions) {
        const VivizVector position = segmentPointAt(segment, x);
        const std::int64_t instant = segmentTimeAt(segment, x);
        // The body's direction is taken from the centre, not from the ground point, which needs
        // one cache for the whole grid. That is close enough to propose sites, as each is later
        // evaluated with its own sky.
        const auto ground =
            transitGroundPoint(position, cache.interpolatedBodyDirection(instant, body), centre.height);
        if (!ground || distanceFrom(centre, *ground) > request.radiusKm) continue;
        const int lighting =
            transitLightingClass(position, cache.interpolatedBodyDirection(instant, TransitBody::sun));
        // Wraps the difference across the 180-degree meridian: centre 179.9 and ground -179.9 give
        // 0.2, not -359.8.
        const double east = std::fmod(ground->longitude - centre.longitude + 540, 360.0) - 180;
        // Floor, not truncation, keeps the cells on either side of the centre apart: -0.1 goes to
        // -1 and 0.1 to 0.
        const auto key = std::make_pair(static_cast<std::int64_t>(std::floor(east * cellScaleX / kCellKm)),
                                        static_cast<std::int64_t>(std::floor(
                                            (ground->latitude - centre.latitude) * kCorridorKmPerDegree / kCellKm)));
        auto [it, added] = cells.try_emplace(key);
        if (added) it->second.site = *ground;
        it->second.all.insert(segment.flightId);
        if (lighting >= 1) it->second.goodLight.insert(segment.flightId);
        if (lighting == 2) it->second.twilight.insert(segment.flightId);
      }
    }
  }

  // Points into `cells`, which must not change until the sites are copied out.
  std::vector<const SiteGridCell*> ranked;
  for (const auto& [key, cell] : cells) ranked.push_back(&cell);
  std::stable_sort(ranked.begin(), ranked.end(), [&](const SiteGridCell* a, const SiteGridCell* b) {
    const auto rank = [&](const SiteGridCell* c) {
      // The distance is negated so that one greater-than ranks larger counts and nearer cells
      // first.
      return std::make_tuple(c->twilight.size(), c->goodLight.size(), c->all.size(), -distanceFrom(centre, c->site));
    };
    return rank(a) > rank(b);
  });
  std::vector<GroundSite> sites{centre};
  for (std::size_t i = 0; i < ranked.size() && i < kGridCandidates; ++i) sites.push_back(ranked[i]->site);
  return sites;
}

}  // namespace

// Goes through the candidates best first and keeps one unless a kept one is too near, so the sort
// has to come first.
std::vector<TransitSiteCandidate> rankTransitSiteCandidates(std::vector<TransitSiteCandidate> candidates,
                                                            const GroundSite& centre) {
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](const TransitSiteCandidate& a, const TransitSiteCandidate& b) {
                     const auto rank = [&](const TransitSiteCandidate& c) {
                       return std::make_tuple(c.twilightCount, c.goodLightCount, c.transitsPerDay,
                                              -distanceFrom(centre, c.site));
                     };
                     return rank(a) > rank(b);
                   });
  std::vector<TransitSiteCandidate> kept;
  for (TransitSiteCandidate& candidate : candidates) {
    if (kept.size() == kMaxTransitSiteCandidates) break;
    const bool crowded = std::any_of(kept.begin(), kept.end(), [&](const TransitSiteCandidate& other) {
      return distanceFrom(other.site, candidate.site) < kMinCandidateSpacingKm;
    });
    if (!crowded) kept.push_back(std::move(candidate));
  }
  return kept;
}

TransitSiteSearchResult runTransitSiteSearch(const TransitSiteSearchRequest& request) {
  if (!request.siteResult) return {};
  const CorridorSiteResult& site = *request.siteResult;
  const double days = corridorSiteSpanDays(site);
  // The negated comparisons turn away NaN along with 0 and negative values.
  if (site.truncated || !(days > 0) || !(request.radiusKm > 0) || request.radiusKm > kMaxTransitSiteRadiusKm) {
    return {};
  }

  const std::vector<FlightSegment> segments = buildFlightSegments(
      collectFlightSegments(visibleTrackPoints(site, request.centre, request.radiusKm)), request.date,
      request.timeZone);
  const std::vector<GroundSite> sites =
      request.candidates ? *request.candidates : candidateTransitSites(request, segments);

  std::vector<TransitSiteCandidate> evaluated;
  for (const GroundSite& candidate : sites) {
    // Applies to given candidates too: those outside the radius are skipped without an error.
    if (distanceFrom(request.centre, candidate) > request.radiusKm + kCandidateSlackKm) continue;
    // One cache per site, because the transit functions read the observer's place from it.
    SiteSkyCache cache(candidate);
    // These hold pointers into `segments`, which stays unchanged until the search returns.
    std::vector<SegmentTransit> transits;
    for (const FlightSegment& segment : segments) {
      for (const TransitBody body : kBodies) {
        if (auto transit = segmentClosestApproach(segment, cache, body, request.goal)) transits.push_back(*transit);
      }
    }
    if (auto result = evaluateSiteTransits(transits, cache, request.goal, days, request.date, request.timeZone)) {
      evaluated.push_back(std::move(*result));
    }
  }

  TransitSiteSearchResult result;
  result.candidates = rankTransitSiteCandidates(std::move(evaluated), request.centre);
  // Counts the segments replayed, even when no site earned a candidate.
  result.segmentCount = static_cast<int>(segments.size());
  return result;
}

}  // namespace orvane::aerospace
