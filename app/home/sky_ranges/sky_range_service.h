#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/sky/core/sky_framing.h"
#include "common/state/coalesced_notifier.h"
#include "home/sky_ranges/core/sky_range.h"
#include "home/sky_ranges/core/sky_range_request.h"
#include "home/sky_ranges/core/sky_range_year.h"
#include "home/sky_search/core/sky_search_target.h"
#include "platform/core/listenable.h"

namespace orvane::home {

// What the ranges follow of the sky search.
struct SkyRangeSearchState {
  std::optional<SkySearchTarget> target{};
  std::optional<common::SkyFraming> framing{};
  std::optional<int> resultStartYear{};
  std::optional<int> resultEndYear{};
  std::optional<int> startYear{};
  std::optional<int> endYear{};
};

// What the service reads outside itself. The standard one reads the sky
// search service, the planning place, the home map's sweep switches and
// runs each year in a background job.
struct SkyRangeEnvironment {
  std::function<SkyRangeSearchState()> skySearch;
  std::function<common::GeoPoint()> planningPlace;
  // The year of now in the display zone.
  std::function<int()> currentYear;
  std::function<bool()> homeMapSunSweep;
  std::function<bool()> homeMapMoonSweep;
  // The viewfinder's sweep switch and the AR overlay's sweep item (off while
  // the overlay offers none).
  std::function<bool()> viewfinderSweep;
  std::function<bool()> overlaySweep;
  // One year of one request, off the UI loop.
  std::function<QCoro::Task<SkyRangeYear>(SkyRangeRequest)> computeYear;
  // A change of any of these chooses the requests again; a change of the
  // planning place or time does so only while there are requests.
  std::vector<platform::Listenable*> choiceSources{};
  platform::Listenable* planningPositions = nullptr;

  static SkyRangeEnvironment standard();
};

// Where on the horizon (or at a raised altitude) the Sun and the Moon rise
// and set over a year, or several for the Moon, at the planning place. It
// chooses the wanted requests from the sky search, a framing the viewfinder
// pinned, or the sweep switches; computes them year by year; keeps the last
// 8 complete results; notifies after each change and each published year.
// UI thread only.
class SkyRangeService : public common::CoalescedNotifier {
 public:
  static constexpr std::size_t kCompletedCacheSize = 8;

  explicit SkyRangeService(SkyRangeEnvironment environment = SkyRangeEnvironment::standard());
  ~SkyRangeService() override;
  static SkyRangeService& instance();

  void refreshSkyRangeRequests();
  void setSkyRangeRequests(std::vector<SkyRangeRequest> requests);
  std::vector<SkyRangeRequest> defaultSkyRangeRequests() const;
  // The viewfinder's framing view: keep ranges at its framing's altitude
  // while the sky search has none of its own, and let them go again.
  void pinSkyRangeFraming(const common::SkyFraming& framing);
  void releaseSkyRangeFraming();

  std::vector<SkyRangeResult> skyRangeResults() const;
  std::vector<SkyRangeResult> skyRangesForHomeMap() const;
  std::vector<SkyRangeResult> skyRangesForViewfinder() const;
  std::vector<SkyRangeResult> skyRangesForOverlay() const;
  bool hasSkyRangeRequests() const { return !requests_.empty(); }

  const std::vector<SkyRangeRequest>& requests() const { return requests_; }
  bool isInFlight(const std::string& key) const { return inFlight_.count(key) != 0; }
  bool isCached(const std::string& key) const { return completed_.count(key) != 0; }

 private:
  std::optional<std::vector<SkyRangeRequest>> requestForFraming(SkyRangeBody body, const common::SkyFraming& framing,
                                                                int firstYear, int lastYear) const;
  QCoro::Task<> computeSkyRangeRequest(SkyRangeRequest request);
  void storeCompletedSkyRange(const std::string& key, const SkyRangeResult& result);
  bool isRequested(const std::string& key) const;

  SkyRangeEnvironment env_;
  std::vector<SkyRangeRequest> requests_;
  std::map<std::string, SkyRangeResult> results_;
  std::map<std::string, SkyRangeResult> completed_;
  std::vector<std::string> completedOrder_;
  std::set<std::string> inFlight_;
  bool pinnedFramingActive_ = false;
  std::optional<common::SkyFraming> pinnedFraming_;
  SkyRangeBody lastBody_ = SkyRangeBody::sun;
  std::vector<platform::ListenerHandle> listeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Altitude of a framing's centre as the ranges ask for it: to a multiple of
// 0.25 degrees, within -18..89.
double skyRangeFramingAltitude(double centreAltitude);

}  // namespace orvane::home
