#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/overlays/core/rocket_overlay_geometry.h"

namespace orvane::viewfinder {

// The rocket ascent the overlays show: the launch, its time, the track's
// points from the observer, the stage-separation time, the vehicle's height
// (m), the booster's points when it has its own track, and whether stage
// marks are drawn.
struct RocketOverlayTrack {
  std::string launchId;
  std::int64_t launchTimeMs = 0;
  std::vector<RocketOverlayPoint> points;
  std::optional<double> separationS;
  double vehicleHeightM = 70;
  std::optional<std::vector<RocketOverlayPoint>> boosterPoints;
  bool showStageMarks = true;
};

// The process's rocket overlay: the launch list with its load time, the
// track shown with the key it was built for, the key of a build under way,
// and the revision raised whenever the shown track changes. UI thread.
struct RocketOverlayState {
  std::optional<std::vector<OverlayLaunchCandidate>> launches;
  std::optional<std::int64_t> loadedAtMs;
  bool loading = false;
  std::optional<RocketOverlayTrack> shown;
  std::string shownKey;
  std::string pendingKey;
  platform::ValueNotifier<int> revision{0};
  platform::ListenerHandle trackCacheListening;
  bool subscribed = false;
};
RocketOverlayState& rocketOverlayState();
void resetRocketOverlayForTesting();

// Follows the launch nearest `time` (within 4 hours) for the observer at
// (latitude, longitude, heightKm): reloads the launch list when it is older
// than 30 minutes, builds the launch's track for the place unless the same
// track is shown or being built, and clears the shown track when no launch
// qualifies. Failures keep what was there; the task never fails.
QCoro::Task<> refreshRocketOverlay(base::DateTime time, double latitude, double longitude, double heightKm = 0);

}  // namespace orvane::viewfinder
