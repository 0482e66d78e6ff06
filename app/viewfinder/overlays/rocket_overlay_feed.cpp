/*
 * Picks the rocket launch to overlay for a given time and place and turns its ascent track into
 * points seen by the observer. A refresh goes through fixed stages: launch list, choice of launch,
 * key, track request, build, then publication in the shared state. Because the task can suspend at
 * two of these stages, calls may interleave; the loading flag and the pending key decide which one
 * carries on. Views learn of a new result through the state's revision.
 */
#include "viewfinder/overlays/rocket_overlay_feed.h"

#include <exception>

#include "platform/core/log.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::viewfinder {
namespace {

// The age is compared with "greater than", so 1,799,999 ms is still fresh and exactly 1,800,000 ms
// is stale.
constexpr std::int64_t kLaunchListFreshMs = 1'799'999;  // the list is reloaded after 30 minutes
constexpr double kDefaultVehicleHeightM = 70;

std::int64_t nowMs() { return base::DateTime::now().millisecondsSinceEpoch(); }

void bump(RocketOverlayState& state) { state.revision.setValue(state.revision.value() + 1); }

// The track's points seen from the observer; the altitude correction lifts
// heights measured above the pad, not those already above sea level.
std::vector<RocketOverlayPoint> overlayPoints(const OverlayAscentTrack& track, double latitude, double longitude,
                                              double heightKm, double correctionKm) {
  // With a correction of 0.2 km, a sample 10 km above the pad is viewed at 10.2 km, while the
  // stored heightKm stays 10.
  const double lift = track.heightsAboveSeaLevel ? 0 : correctionKm;
  std::vector<RocketOverlayPoint> points;
  points.reserve(track.samples.size());
  for (const OverlayAscentSample& sample : track.samples) {
    points.push_back({
        .azimuth = sample.azimuth,
        .elevation = rocketElevationAngle(latitude, longitude, heightKm, sample.latitude, sample.longitude,
                                          sample.heightKm + lift),
        .timeS = sample.timeS,
        .heightKm = sample.heightKm,
        .sunlit = sample.sunlit,
    });
  }
  return points;
}

QCoro::Task<> reloadLaunches(RocketOverlayState& state) {
  const ArOverlayRocketFeedPort& port = arOverlayRocketFeedPort.get();
  // Set before the first suspension, so a refresh arriving during the fetch does not start a
  // second one.
  state.loading = true;
  try {
    // Awaited into a local first: if the fetch throws, both the old list and its load time are
    // untouched.
    std::vector<OverlayLaunchCandidate> launches = co_await port.fetchUpcomingLaunches();
    state.launches = std::move(launches);
    state.loadedAtMs = nowMs();
  } catch (const std::exception& error) {
    // The previous list stays; the next paint tries again.
    platform::logLine(std::string("rocket overlay: launch list failed: ") + error.what());
  }
  state.loading = false;
}

}  // namespace

RocketOverlayState& rocketOverlayState() {
  // Allocated once and never deleted, so the reference stays valid for listeners and suspended
  // tasks even during process exit.
  static RocketOverlayState* state = new RocketOverlayState();
  return *state;
}

void resetRocketOverlayForTesting() {
  RocketOverlayState& state = rocketOverlayState();
  state.launches.reset();
  state.loadedAtMs.reset();
  state.loading = false;
  state.shown.reset();
  state.shownKey.clear();
  state.pendingKey.clear();
  state.trackCacheListening = {};
  state.subscribed = false;
}

QCoro::Task<> refreshRocketOverlay(base::DateTime time, double latitude, double longitude, double heightKm) {
  RocketOverlayState& state = rocketOverlayState();
  const ArOverlayRocketFeedPort& port = arOverlayRocketFeedPort.get();
  // The flag limits this to one subscription. A change in the track cache only raises the
  // overlay's revision; the rebuild comes with the next refresh, whose key holds the new track
  // revision.
  if (!state.subscribed && port.rocketTrackRevision) {
    state.subscribed = true;
    if (platform::ValueNotifier<int>* counter = port.rocketTrackRevision()) {
      state.trackCacheListening = counter->addListener([] { bump(rocketOverlayState()); });
    }
  }
  const bool stale = !state.launches || !state.loadedAtMs || nowMs() - *state.loadedAtMs > kLaunchListFreshMs;
  // While another call is loading, this one goes on with the old list, or ends below if there is
  // none yet.
  if (stale && !state.loading && port.fetchUpcomingLaunches) co_await reloadLaunches(state);
  if (!state.launches) co_return;

  const std::optional<std::size_t> picked = pickOverlayLaunch(*state.launches, time.millisecondsSinceEpoch());
  if (!picked) {
    // Emptying the pending key also makes a build that is waiting for its track give up when it
    // resumes.
    state.pendingKey.clear();
    if (state.shown) {
      state.shown.reset();
      state.shownKey.clear();
      bump(state);
    }
    co_return;
  }
  // Copied, not referenced: another call may replace the list while this one is suspended below.
  const OverlayLaunchCandidate launch = (*state.launches)[*picked];
  const std::optional<double> correction =
      port.rocketAltitudeCorrection ? port.rocketAltitudeCorrection(launch.id) : std::nullopt;
  const int trackRevision =
      port.rocketTrackRevision && port.rocketTrackRevision() ? port.rocketTrackRevision()->value() : 0;
  // Holds every input of the build, so a change of place, correction, launch or track revision
  // leads to a new build.
  const std::string key = rocketOverlayKey(latitude, longitude, heightKm, correction, launch.id, trackRevision);
  if ((key == state.shownKey && state.shown) || key == state.pendingKey) co_return;

  state.pendingKey = key;
  if (port.requestLaunchTrack) {
    try {
      co_await port.requestLaunchTrack(launch.id);
    } catch (const std::exception& error) {
      // The cached tracks still serve.
      platform::logLine(std::string("rocket overlay: track request failed: ") + error.what());
    }
  }
  // A later call may have put its own key here during the wait, or cleared it; then this result is
  // outdated and is dropped.
  if (state.pendingKey != key) co_return;
  // Cleared before the build, so that if no track comes out, the next call with the same key tries
  // again.
  state.pendingKey.clear();
  if (port.loadRocketTrackCache) port.loadRocketTrackCache(launch.id);
  const double correctionKm = correction.value_or(0);
  const std::optional<OverlayAscentTrack> track =
      port.buildRocketAscentTrack ? port.buildRocketAscentTrack(launch.id, latitude, longitude, correctionKm)
                                  : std::nullopt;
  if (!track || track->samples.empty()) co_return;
  const std::optional<OverlayAscentTrack> booster =
      port.boosterAscentTrack ? port.boosterAscentTrack(launch.id, latitude, longitude) : std::nullopt;

  // Stage marks are hidden only for an estimated track without a separation time. A launch without
  // a time is stored as 0.
  RocketOverlayTrack shown{
      .launchId = launch.id,
      .launchTimeMs = launch.timeMs.value_or(0),
      .points = overlayPoints(*track, latitude, longitude, heightKm, correctionKm),
      .separationS = track->separationS,
      .vehicleHeightM = port.rocketVehicleHeight ? port.rocketVehicleHeight(launch.id) : kDefaultVehicleHeightM,
      .boosterPoints = std::nullopt,
      .showStageMarks = !(track->estimated && !track->separationS),
  };
  if (booster) shown.boosterPoints = overlayPoints(*booster, latitude, longitude, heightKm, correctionKm);
  state.shown = std::move(shown);
  state.shownKey = key;
  // Raised last, so a listener finds the new track and its key already in place.
  bump(state);
}

}  // namespace orvane::viewfinder
