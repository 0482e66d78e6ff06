#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include <qcoro/qcorotask.h>

#include "aerospace/corridors/transit_site_finder_page_state.h"

namespace orvane::aerospace {

// What a finished analysis run is filed under: the site result (by identity),
// the observer and its ground elevation (metres), the radius (km), local
// midnight of the chosen date (Unix milliseconds) and the goal.
struct CorridorSiteAnalysisKey {
  std::shared_ptr<const CorridorSiteResult> site;
  double latitude = 0;
  double longitude = 0;
  double groundElevationM = 0;
  double radiusKm = 0;
  std::int64_t localMidnightMs = 0;
  TransitSiteGoal goal = TransitSiteGoal::moreTransits;

  friend bool operator==(const CorridorSiteAnalysisKey&, const CorridorSiteAnalysisKey&) = default;
};

// A finished run: its result and the candidates whose ground elevation could
// not be read, as (latitude, longitude).
struct CorridorSiteAnalysis {
  TransitSiteSearchResult result;
  std::set<std::pair<double, double>> withoutElevation;
};

// The finished runs of the application, at most four, oldest out first.
class CorridorSiteAnalysisCache {
 public:
  static constexpr std::size_t kCapacity = 4;

  const CorridorSiteAnalysis* find(const CorridorSiteAnalysisKey& key) const;
  // Files `analysis` under `key`, dropping the oldest run when the cache is full.
  void store(CorridorSiteAnalysisKey key, CorridorSiteAnalysis analysis);
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  std::deque<std::pair<CorridorSiteAnalysisKey, CorridorSiteAnalysis>> entries_;
};

// The one cache of the application.
CorridorSiteAnalysisCache& corridorSiteAnalysisCache();

// Local midnight (the device's zone) of the date's year, month and day, in
// Unix milliseconds.
std::int64_t corridorSiteLocalMidnightMs(const base::CalendarDate& date);

// The analysis run of the finder page: a first search around the observer,
// the ground elevations of its candidates three at a time, a second search
// over the candidates at those heights, then the result shown and cached.
// A cached run is shown at once. A run that stops being current (see
// isSiteSearchStillCurrent) ends silently and changes nothing; a failure of
// a current run marks the page failed.
QCoro::Task<> runCorridorSiteAnalysis(std::shared_ptr<TransitSiteFinderPageState> page);

}  // namespace orvane::aerospace
