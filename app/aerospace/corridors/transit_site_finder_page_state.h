#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "aerospace/corridors/core/transit_site_search.h"
#include "aerospace/corridors/corridor_site_worker.h"
#include "aerospace/corridors/transit_site_finder_sources.h"
#include "base/calendar_date.h"
#include "base/date_time.h"
#include "base/zone_rules.h"
#include "common/geo/geo_point.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// What the finder closes with: the candidate's site and the start of the
// chosen window.
struct TransitSpot {
  GroundSite site;
  base::DateTime start;

  friend bool operator==(const TransitSpot&, const TransitSpot&) = default;
};

// {"latitude", "longitude", "height", "start"} with the start in ISO 8601 UTC:
// the spot as the finder's route answers it.
nlohmann::json transitSpotToJson(const TransitSpot& spot);
// None for anything but that shape (null among them: the finder closed
// without a spot).
std::optional<TransitSpot> transitSpotFromJson(const nlohmann::json& value);

// The state of the shooting-location finder: its choices, the search in
// flight and what it found. Every change is followed by rebuild(), which
// tells the page. UI loop only.
class TransitSiteFinderPageState {
 public:
  static constexpr double kDefaultRadiusKm = 10.0;

  TransitSiteFinderPageState(TransitSiteFinderSources sources, base::CalendarDate date);
  ~TransitSiteFinderPageState();
  TransitSiteFinderPageState(const TransitSiteFinderPageState&) = delete;
  TransitSiteFinderPageState& operator=(const TransitSiteFinderPageState&) = delete;

  TransitSiteFinderSources sources;
  base::CalendarDate date;
  TransitSiteGoal goal = TransitSiteGoal::moreTransits;
  double radiusKm = kDefaultRadiusKm;
  std::shared_ptr<CorridorSiteWorker> workerHandle;
  std::int64_t generation = 0;
  bool busy = false;
  bool checkingElevations = false;
  bool failed = false;
  std::optional<TransitSiteSearchResult> result;
  std::set<std::pair<double, double>> approximateElevationSites;
  std::shared_ptr<const CorridorSiteResult> searchedSite;
  std::optional<GroundSite> anchor;  // the search centre of the last search
  // The page is up: set by initSiteFinderPage, cleared by disposeSiteFinderPage.
  bool shown = false;

  // Tells the page to build itself again from this state.
  std::function<void()> onRebuild;
  void rebuild() const;

  // The search centre: the camera pin, else the stored observer, at the
  // controller's ground elevation; none without either point.
  std::optional<GroundSite> currentSiteSearchAnchor() const;

  // Subscribes to the account, the controller and the camera pin.
  void initSiteFinderPage();
  // Cancels the search and ends the subscriptions.
  void disposeSiteFinderPage();

  // Moves the generation on, drops the worker and ends busy and checking.
  void cancelTransitSiteSearch();
  // Cancels, forgets the searched site and the anchor and, while shown,
  // clears the result and the failure.
  void resetTransitSiteResults();
  // Whether a search that started with `searchGeneration` over `site` may
  // still change the page and the shared cache.
  bool isSiteSearchStillCurrent(std::int64_t searchGeneration,
                                const std::shared_ptr<const CorridorSiteResult>& site) const;
  // The candidate with the ground elevation at its place (8 s limit); on any
  // failure the candidate itself, marked (while the search is current) as
  // without elevation.
  QCoro::Task<GroundSite> lookupCandidateElevation(GroundSite candidate, std::int64_t searchGeneration,
                                                   std::shared_ptr<const CorridorSiteResult> site);

  void onSiteFinderAccountChanged();
  void onSiteFinderControllerChanged();

 private:
  platform::ListenerHandle accountListener_;
  platform::ListenerHandle controllerListener_;
  platform::ListenerHandle pinListener_;
};

}  // namespace orvane::aerospace
