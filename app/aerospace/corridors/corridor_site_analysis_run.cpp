/*
 * Runs a page's search for shooting sites and keeps finished results in a small cache. On a cache
 * miss a worker searches once, the elevations of its candidates are looked up in groups, and a
 * second search runs with the sites those lookups return. A run takes a new generation number and
 * checks after its waits that it is still current, so an overtaken run leaves the page's result
 * alone.
 */
#include "aerospace/corridors/corridor_site_analysis_run.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"

namespace orvane::aerospace {

namespace {

// Candidates whose elevation is looked up at the same time.
constexpr std::size_t kElevationGroup = 3;

}  // namespace

// The pointer leads into the cache's own entries, so use it before the next store, which may
// remove that entry.
const CorridorSiteAnalysis* CorridorSiteAnalysisCache::find(const CorridorSiteAnalysisKey& key) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
  return found == entries_.end() ? nullptr : &found->second;
}

void CorridorSiteAnalysisCache::store(CorridorSiteAnalysisKey key, CorridorSiteAnalysis analysis) {
  // Removing an equal key first keeps keys unique and means that replacing an entry in a full
  // cache does not push out the oldest one.
  std::erase_if(entries_, [&](const auto& entry) { return entry.first == key; });
  // The front is the entry stored longest ago; find does not move entries, so being read does not
  // protect one.
  if (entries_.size() >= kCapacity) entries_.pop_front();
  entries_.emplace_back(std::move(key), std::move(analysis));
}

CorridorSiteAnalysisCache& corridorSiteAnalysisCache() {
  static CorridorSiteAnalysisCache cache;
  return cache;
}

std::int64_t corridorSiteLocalMidnightMs(const base::CalendarDate& date) {
  return base::DateTime::local(date.year, date.month, date.day).millisecondsSinceEpoch();
}

QCoro::Task<> runCorridorSiteAnalysis(std::shared_ptr<TransitSiteFinderPageState> page) {
  // The reference points into the page, which the coroutine's own shared pointer keeps alive
  // across the waits.
  const TransitSiteFinderSources& sources = page->sources;
  if (!sources.staffToolsEnabled() || page->busy) co_return;
  const std::shared_ptr<const CorridorSiteResult> site = sources.siteResult();
  const std::optional<GroundSite> observer = page->currentSiteSearchAnchor();
  if (!site || !observer || site->truncated) co_return;

  page->searchedSite = site;
  const std::int64_t generation = ++page->generation;
  page->anchor = observer;
  const auto current = [&] { return page->isSiteSearchStillCurrent(generation, site); };

  const CorridorSiteAnalysisKey key{site,           observer->latitude, observer->longitude, observer->height,
                                    page->radiusKm, corridorSiteLocalMidnightMs(page->date), page->goal};
  // A hit fills the page without a wait, a worker or the busy flag.
  if (const CorridorSiteAnalysis* cached = corridorSiteAnalysisCache().find(key)) {
    page->result = cached->result;
    page->approximateElevationSites = cached->withoutElevation;
    page->failed = false;
    page->rebuild();
    co_return;
  }

  page->busy = true;
  page->failed = false;
  page->result.reset();
  page->approximateElevationSites.clear();
  page->rebuild();

  TransitSiteSearchRequest request;
  request.siteResult = site;
  request.centre = *observer;
  request.radiusKm = page->radiusKm;
  request.date = page->date;
  request.timeZone = sources.corridorTimeZone();
  request.goal = page->goal;
  try {
    auto handle = createCorridorSiteWorker();
    page->workerHandle = handle;
    // The request is not moved here, because the second search sends it again with the candidates
    // added.
    std::optional<TransitSiteSearchResult> found = co_await spawnCorridorWorker(handle, request, sources.searchEntry);
    if (!current() || !found) co_return;
    page->checkingElevations = true;
    page->rebuild();

    std::vector<GroundSite> sites;
    for (std::size_t first = 0; first < found->candidates.size(); first += kElevationGroup) {
      if (!current()) co_return;
      // Tasks start at once, so the group's lookups run side by side.
      std::vector<QCoro::Task<GroundSite>> lookups;
      // Seven candidates give the groups 0 to 2, 3 to 5 and 6 alone, where the minimum cuts the
      // end from 9 to 7.
      const std::size_t end = std::min(first + kElevationGroup, found->candidates.size());
      for (std::size_t i = first; i < end; ++i) {
        lookups.push_back(page->lookupCandidateElevation(found->candidates[i].site, generation, site));
      }
      // Awaiting in list order keeps the sites in candidate order, whichever lookup finishes
      // first.
      for (auto& lookup : lookups) sites.push_back(co_await lookup);
    }

    if (!current()) co_return;
    auto second = createCorridorSiteWorker();
    page->workerHandle = second;
    // Without candidates the first answer stands.
    if (!sites.empty()) {
      request.candidates = std::move(sites);
      found = co_await spawnCorridorWorker(second, std::move(request), sources.searchEntry);
    }
    if (!current() || !found) co_return;
    // The cache takes its copy before the next line moves the result away.
    corridorSiteAnalysisCache().store(key, {*found, page->approximateElevationSites});
    page->result = std::move(found);
    page->busy = false;
    page->checkingElevations = false;
    page->rebuild();
  } catch (const std::exception& error) {
    // Logged before the check, so a failure of an overtaken run is still recorded although the
    // page stays untouched.
    platform::logLine(std::string("[corridors] the shooting-location search failed: ") + error.what());
    if (!current()) co_return;
    page->busy = false;
    page->checkingElevations = false;
    page->failed = true;
    page->rebuild();
  }
}

}  // namespace orvane::aerospace
