#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "planning/ephemeris/sky_objects/core/upcoming_launch.h"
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
};

// The tab's two keyed refreshes. Each build runs both; a refresh starts work
// only when its key changed, takes an answer only while its key is current
// and the model lives, and clears its key on failure so that the next build
// tries again. UI thread only; `rebuild` runs when an answer is stored.
class SkyObjectsTabModel {
 public:
  explicit SkyObjectsTabModel(std::function<void()> rebuild);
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
  static QCoro::Task<> fetchLaunches(SkyObjectsTabModel* self, std::shared_ptr<Alive> alive, std::string key);
  static QCoro::Task<> computeStationPasses(SkyObjectsTabModel* self, std::shared_ptr<Alive> alive, double latitude,
                                     double longitude);

  std::function<void()> rebuild_;
  SkyObjectsTabState state_;
  std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
  platform::ListenerHandle filterListener_;
};

}  // namespace orvane::planning::ephemeris
