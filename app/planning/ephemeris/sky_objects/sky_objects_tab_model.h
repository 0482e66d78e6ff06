#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "common/net/fetch_outcome.h"
#include "planning/ephemeris/sky_objects/core/upcoming_launch.h"
#include "platform/core/http_client.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning::ephemeris {

// What the sky-objects tab shows: the next launch, and the next visible pass
// and transit of the searched satellites, each with the key of the request
// that produced it.
struct SkyObjectsTabState {
  std::optional<UpcomingLaunch> nextLaunch;
  std::optional<std::string> launchHourKey;
  std::optional<std::string> passKey;
  std::optional<base::DateTime> nextPassTime;  // UTC
  std::optional<std::string> passSatellite;
  std::optional<base::DateTime> nextTransitTime;  // UTC
  std::optional<std::string> transitName;
  bool transitCrossesDisc = false;
  bool passesLoaded = false;
  int daysAhead = 7;
  // Why the last pass search or launch load gave nothing; cleared by the
  // next answer. The element sets and the launch list come from the network,
  // so "offline" is told apart from the other failures.
  std::optional<common::FetchOutcome> passFailure;
  std::optional<common::FetchOutcome> launchFailure;
  // When the oldest element set or the launch list shown was fetched (UTC),
  // set only when that data is older than a refresh would leave it: a kept
  // copy stood in for the network.
  std::optional<base::DateTime> passSetsKeptSince;
  std::optional<base::DateTime> launchesKeptSince;
};

// The tab's two keyed refreshes. Each build runs both; a refresh starts work
// only when its key changed, takes an answer only while its key is current
// and the model lives, and clears its key on failure so that the next build
// tries again. When the network comes back after a failure the tab is built
// again, so both retry. UI thread only; `rebuild` runs when an answer is
// stored, `failed` when a failure is (the tiles change, no work starts).
class SkyObjectsTabModel {
 public:
  explicit SkyObjectsTabModel(std::function<void()> rebuild, std::function<void()> failed = {});
  ~SkyObjectsTabModel();
  SkyObjectsTabModel(const SkyObjectsTabModel&) = delete;
  SkyObjectsTabModel& operator=(const SkyObjectsTabModel&) = delete;

  const SkyObjectsTabState& state() const { return state_; }

  // Both refreshes for the planning place (degrees); the pass search is
  // skipped for a place at exactly 0°, 0°.
  void refresh(double latitude, double longitude);
  void refreshNextLaunch();
  void refreshStationPasses(double latitude, double longitude);
  // The rocket location filter changed: launches are fetched again at once.
  void rocketLocationFilterChanged();

  // Whether the launch list and the pass search can answer at all.
  static bool launchesAvailable();
  static bool passesAvailable();

 private:
  struct Alive {
    bool alive = true;
  };
  static QCoro::Task<> fetchLaunches(SkyObjectsTabModel* self, std::shared_ptr<Alive> alive,
                                     platform::HttpCancelToken cancel, std::string key);
  static QCoro::Task<> computeStationPasses(SkyObjectsTabModel* self, std::shared_ptr<Alive> alive, double latitude,
                                     double longitude);

  void reportFailure() const;

  std::function<void()> rebuild_;
  std::function<void()> failed_;
  SkyObjectsTabState state_;
  std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
  // Ends the launch requests with the model: none runs on after its page.
  platform::HttpCancelToken launchCancel_;
  platform::ListenerHandle filterListener_;
  platform::ListenerHandle backOnlineListener_;
};

}  // namespace orvane::planning::ephemeris
