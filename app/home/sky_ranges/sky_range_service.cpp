/*
 * Decides which Sun and Moon sweeps are wanted, computes them in the background year by year and
 * hands the results to the views. Changes in the search, the switches or the planning place lead
 * to refreshSkyRangeRequests, which picks the requests; setSkyRangeRequests compares their keys
 * with the current ones, reuses what is known and starts the rest. Each sweep publishes its
 * growing result in results_ and is also stored in completed_ once finished. A sweep belongs to
 * its key: inFlight_ stops it from starting twice, and it gives up when its key is no longer
 * requested.
 */
#include "home/sky_ranges/sky_range_service.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "common/context/planning_context.h"
#include "home/sky_search/sky_search_service.h"
#include "map/state/home_map_layer_flags.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::home {
namespace {

constexpr double kPolarLatitude = 85.0;

std::vector<std::string> keysOf(const std::vector<SkyRangeRequest>& requests) {
  std::vector<std::string> keys;
  keys.reserve(requests.size());
  for (const SkyRangeRequest& request : requests) keys.push_back(skyRangeKey(request));
  return keys;
}

}  // namespace

double skyRangeFramingAltitude(double centreAltitude) {
  // Rounds to quarter degrees: 10.1 gives 40.4, then 40, then 10.0. Framing movements within one
  // step thus keep the same key and start no new sweep.
  return std::clamp(std::round(centreAltitude * 4.0) / 4.0, -18.0, 89.0);
}

SkyRangeEnvironment SkyRangeEnvironment::standard() {
  SkyRangeEnvironment env;
  // These functions look their values up when called, so each refresh sees the present state.
  env.skySearch = [] {
    const SkySearchService& search = SkySearchService::instance();
    return SkyRangeSearchState{search.target(),          search.framing(),   search.resultStartYear(),
                               search.resultEndYear(),   search.startYear(), search.endYear()};
  };
  env.planningPlace = [] {
    const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
    return common::GeoPoint{positions.latitude(), positions.longitude()};
  };
  env.currentYear = [] { return SkySearchService::instance().currentYear(); };
  env.homeMapSunSweep = [] { return map::homeMapLayerFlags().sunSweep.value(); };
  env.homeMapMoonSweep = [] { return map::homeMapLayerFlags().moonSweep.value(); };
  env.viewfinderSweep = [] { return viewfinder::viewfinderSettingValues().sweepEnabled.value(); };
  env.overlaySweep = [] { return false; };
  env.computeYear = [](SkyRangeRequest request) {
    // The job gets its own copy of the request, since it may run after this call has returned.
    return platform::runInBackground([request] { return computeSkyRangeYear(request); });
  };
  env.choiceSources = {&SkySearchService::instance(), &map::homeMapLayerFlags().sunSweep,
                       &map::homeMapLayerFlags().moonSweep, &viewfinder::viewfinderSettingValues().sweepEnabled};
  env.planningPositions = &common::PlanningContext::instance().skyBodyPositions();
  return env;
}

SkyRangeService::SkyRangeService(SkyRangeEnvironment environment) : env_(std::move(environment)) {
  for (platform::Listenable* source : env_.choiceSources) {
    if (source != nullptr) listeners_.push_back(source->addListener([this] { refreshSkyRangeRequests(); }));
  }
  if (env_.planningPositions != nullptr) {
    listeners_.push_back(env_.planningPositions->addListener([this] {
      if (hasSkyRangeRequests()) refreshSkyRangeRequests();
    }));
  }
  refreshSkyRangeRequests();
}

// Sweeps still waiting share this flag and stop at it when they resume.
SkyRangeService::~SkyRangeService() { *alive_ = false; }

SkyRangeService& SkyRangeService::instance() {
  static SkyRangeService* service = new SkyRangeService();  // lives for the process
  return *service;
}

std::optional<std::vector<SkyRangeRequest>> SkyRangeService::requestForFraming(SkyRangeBody body,
                                                                               const common::SkyFraming& framing,
                                                                               int firstYear, int lastYear) const {
  const common::GeoPoint place = env_.planningPlace();
  // Too near a pole no sweep is made; the callers then take the defaults, which are empty there as
  // well.
  if (std::abs(place.latitude) > kPolarLatitude) return std::nullopt;
  return std::vector<SkyRangeRequest>{{place.latitude, place.longitude, false,
                                       skyRangeFramingAltitude(framing.centreAltitude), firstYear,
                                       std::max(firstYear, lastYear), body}};
}

void SkyRangeService::refreshSkyRangeRequests() {
  const SkyRangeSearchState search = env_.skySearch ? env_.skySearch() : SkyRangeSearchState{};
  const int year = env_.currentYear();
  const bool sunOrMoon = search.target == SkySearchTarget::sun || search.target == SkySearchTarget::moon;
  if (search.target && search.framing && sunOrMoon) {
    // Remembered because a framing pinned later is swept for this body.
    lastBody_ = *search.target == SkySearchTarget::sun ? SkyRangeBody::sun : SkyRangeBody::moon;
    // The years of a search result win over the chosen ones, and the current year comes last. With
    // no result, a chosen start of 2026 without an end gives 2026 to 2026.
    const int first = search.resultStartYear.value_or(search.startYear.value_or(year));
    const int last = search.resultEndYear.value_or(search.endYear.value_or(search.startYear.value_or(year)));
    setSkyRangeRequests(requestForFraming(lastBody_, *search.framing, first, last).value_or(defaultSkyRangeRequests()));
    return;
  }
  // The pin applies only while the search lacks a target or a framing; a target other than Sun or
  // Moon that has a framing falls through to the defaults.
  if ((!search.target || !search.framing) && pinnedFramingActive_ && pinnedFraming_) {
    const int first = search.startYear.value_or(year);
    const int last = search.endYear.value_or(search.startYear.value_or(year));
    setSkyRangeRequests(requestForFraming(lastBody_, *pinnedFraming_, first, last).value_or(defaultSkyRangeRequests()));
    return;
  }
  setSkyRangeRequests(defaultSkyRangeRequests());
}

std::vector<SkyRangeRequest> SkyRangeService::defaultSkyRangeRequests() const {
  const common::GeoPoint place = env_.planningPlace();
  if (std::abs(place.latitude) > kPolarLatitude) return {};
  const int year = env_.currentYear();
  // The viewfinder and the overlay each ask for both bodies, while the map's two switches ask for
  // one each.
  const bool anyView = env_.viewfinderSweep() || env_.overlaySweep();
  std::vector<SkyRangeRequest> requests;
  if (env_.homeMapSunSweep() || anyView) {
    requests.push_back({place.latitude, place.longitude, true, 0, year, year, SkyRangeBody::sun});
  }
  if (env_.homeMapMoonSweep() || anyView) {
    requests.push_back({place.latitude, place.longitude, true, 0, year, year, SkyRangeBody::moon});
  }
  return requests;
}

void SkyRangeService::pinSkyRangeFraming(const common::SkyFraming& framing) {
  pinnedFramingActive_ = true;
  // Stored before the early return, so a pin made while a target is set is there for a later
  // refresh.
  pinnedFraming_ = framing;
  const SkyRangeSearchState search = env_.skySearch ? env_.skySearch() : SkyRangeSearchState{};
  if (search.target) return;
  const int year = env_.currentYear();
  const int first = search.startYear.value_or(year);
  const int last = search.endYear.value_or(search.startYear.value_or(year));
  setSkyRangeRequests(requestForFraming(lastBody_, framing, first, last).value_or(defaultSkyRangeRequests()));
}

void SkyRangeService::releaseSkyRangeFraming() {
  pinnedFramingActive_ = false;
  pinnedFraming_.reset();
  const SkyRangeSearchState search = env_.skySearch ? env_.skySearch() : SkyRangeSearchState{};
  if (!search.target) setSkyRangeRequests(defaultSkyRangeRequests());
}

void SkyRangeService::setSkyRangeRequests(std::vector<SkyRangeRequest> requests) {
  const std::vector<std::string> newKeys = keysOf(requests);
  const std::vector<std::string> currentKeys = keysOf(requests_);
  const std::set<std::string> currentSet(currentKeys.begin(), currentKeys.end());
  const bool sameKeys = newKeys.size() == currentKeys.size() &&
                        std::all_of(newKeys.begin(), newKeys.end(), [&](const auto& k) { return currentSet.count(k); });
  if (sameKeys) {
    const bool sameDefaults = std::all_of(requests.begin(), requests.end(), [&](const SkyRangeRequest& request) {
      const std::string key = skyRangeKey(request);
      return std::any_of(requests_.begin(), requests_.end(), [&](const SkyRangeRequest& current) {
        return skyRangeKey(current) == key && current.isDefault == request.isDefault;
      });
    });
    // Same sweeps with the same flags, so listeners are not woken for nothing.
    if (sameDefaults) return;
    requests_ = std::move(requests);
    notifyChanged();
    return;
  }
  requests_ = std::move(requests);
  const std::set<std::string> wanted(newKeys.begin(), newKeys.end());
  // Results no longer wanted leave results_, but finished ones can come back from completed_ while
  // they are kept there.
  for (auto it = results_.begin(); it != results_.end();) {
    it = wanted.count(it->first) ? std::next(it) : results_.erase(it);
  }
  for (const SkyRangeRequest& request : requests_) {
    const std::string key = skyRangeKey(request);
    // A sweep that was dropped and asked for again before its next year arrives is still in flight
    // and simply carries on.
    if (results_.count(key) || inFlight_.count(key)) continue;
    const auto cached = completed_.find(key);
    if (cached == completed_.end() || cached->second.throughYear < request.endYear) {
      // A QCoro task runs at once up to its first wait, so its key is in inFlight_ before the loop
      // goes on.
      platform::runDetached(computeSkyRangeRequest(request));
    } else {
      results_[key] = cached->second;
    }
  }
  notifyChanged();
}

bool SkyRangeService::isRequested(const std::string& key) const {
  return std::any_of(requests_.begin(), requests_.end(),
                     [&](const SkyRangeRequest& request) { return skyRangeKey(request) == key; });
}

// Takes the request by value, because requests_ can be replaced while the task waits.
QCoro::Task<> SkyRangeService::computeSkyRangeRequest(SkyRangeRequest request) {
  // This copy keeps the flag readable after the service is gone; it is checked after each wait,
  // before a member is touched.
  const std::shared_ptr<bool> alive = alive_;
  const std::string key = skyRangeKey(request);
  inFlight_.insert(key);
  // The Sun's span barely moves from year to year: one year stands for all.
  const int lastYear = request.body == SkyRangeBody::sun ? request.startYear : request.endYear;
  std::optional<SkyRangeResult> running;
  bool finished = true;
  try {
    for (int year = request.startYear; year <= lastYear; ++year) {
      SkyRangeRequest oneYear = request;
      oneYear.startYear = year;
      oneYear.endYear = year;
      QCoro::Task<SkyRangeYear> computing = env_.computeYear(oneYear);
      const SkyRangeYear result = co_await computing;
      if (!*alive) co_return;
      if (!isRequested(key)) {
        // The partial result of an abandoned sweep must not enter completed_.
        finished = false;
        break;
      }
      // Merging under the full request keeps one key for all years; oneYear serves the computation
      // alone.
      running = mergeSkyRangeYear(running, request, result, year == lastYear);
      // Published after each year, so views can draw the span while it is still growing.
      results_[key] = *running;
      notifyChanged();
    }
  } catch (const std::exception& error) {
    // Otherwise the key would count as in flight for good and setSkyRangeRequests would keep
    // skipping it.
    if (*alive) inFlight_.erase(key);
    platform::logLine(std::string("[sky-ranges] ") + key + " failed: " + error.what());
    throw;
  }
  if (finished && running) storeCompletedSkyRange(key, *running);
  inFlight_.erase(key);
}

void SkyRangeService::storeCompletedSkyRange(const std::string& key, const SkyRangeResult& result) {
  completed_[key] = result;
  // A key must stand here once: an older second entry would, on reaching the front, throw out the
  // fresh result.
  completedOrder_.erase(std::remove(completedOrder_.begin(), completedOrder_.end(), key), completedOrder_.end());
  completedOrder_.push_back(key);
  // The sweep stored longest ago goes first; reading a result does not renew its place.
  while (completedOrder_.size() > kCompletedCacheSize) {
    completed_.erase(completedOrder_.front());
    completedOrder_.erase(completedOrder_.begin());
  }
}

std::vector<SkyRangeResult> SkyRangeService::skyRangeResults() const {
  std::vector<SkyRangeResult> out;
  for (const SkyRangeRequest& request : requests_) {
    const auto found = results_.find(skyRangeKey(request));
    // Keeps the order of the requests and leaves out sweeps whose first year is not there yet.
    if (found != results_.end()) out.push_back(found->second);
  }
  return out;
}

std::vector<SkyRangeResult> SkyRangeService::skyRangesForHomeMap() const {
  std::vector<SkyRangeResult> out;
  for (const SkyRangeResult& result : skyRangeResults()) {
    // Results made for a framing show whatever the switches say; default ones follow the switch of
    // their body.
    const bool shown = !result.request.isDefault ||
                       (result.request.body == SkyRangeBody::sun ? env_.homeMapSunSweep() : env_.homeMapMoonSweep());
    if (shown) out.push_back(result);
  }
  return out;
}

std::vector<SkyRangeResult> SkyRangeService::skyRangesForViewfinder() const {
  // One switch covers all the sweeps here, those for a framing included.
  return env_.viewfinderSweep() ? skyRangeResults() : std::vector<SkyRangeResult>{};
}

std::vector<SkyRangeResult> SkyRangeService::skyRangesForOverlay() const {
  return env_.overlaySweep() ? skyRangeResults() : std::vector<SkyRangeResult>{};
}

}  // namespace orvane::home
