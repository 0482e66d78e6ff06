/*
 * Keeps a list of aircraft directions up to date for one observer. Feed updates, a repeating timer
 * and the end of the type load lead to the same rebuild, which takes a fresh snapshot and
 * publishes the list when it differs. Work with the live feed goes through the port, whose
 * functions may be unset.
 */
#include "viewfinder/overlays/aircraft_overlay_feed.h"

#include <algorithm>
#include <cmath>

#include "platform/core/async.h"
#include "platform/ui/animation_clock.h"

namespace orvane::viewfinder {
namespace {

// The order counts: the same aircraft listed in another order are a change.
bool sameEntries(const std::vector<LiveAircraftSkyEntry>& a, const std::vector<LiveAircraftSkyEntry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.icao == y.icao && x.name == y.name && x.azimuth == y.azimuth && x.elevation == y.elevation &&
           x.aheadAzimuth == y.aheadAzimuth && x.aheadElevation == y.aheadElevation &&
           x.altitudeFeet == y.altitudeFeet && x.iconName == y.iconName && x.skyPath == y.skyPath;
  });
}

// The coroutine holds its own share of `alive`, which therefore outlives the feed; it must be read
// before the feed's pointer is used.
QCoro::Task<> rebuildOnceTypesLoad(AircraftOverlayFeed* feed, std::shared_ptr<bool> alive) {
  co_await aircraftOverlayFeedPort.get().aircraftTypesLoaded();
  if (*alive && feed->running()) feed->rebuildLiveAircraftSkyEntries();
}

}  // namespace

AircraftOverlayFeed& aircraftOverlayFeed() {
  // Never deleted, so references to it stay valid until the process ends.
  static AircraftOverlayFeed* feed = new AircraftOverlayFeed();
  return *feed;
}

AircraftOverlayFeed::~AircraftOverlayFeed() {
  *alive_ = false;
  if (running_) stop();
}

void AircraftOverlayFeed::start(const AircraftSkyObserver& observer, std::pair<double, double> viewDirection) {
  observer_ = observer;
  const AircraftOverlayFeedPort& port = aircraftOverlayFeedPort.get();
  if (port.pinViewDirection && std::isfinite(viewDirection.first) && std::isfinite(viewDirection.second)) {
    port.pinViewDirection(viewDirection);
  }
  // Starts come with each paint, so the slot is taken just once until stop() gives it back.
  if (!running_) {
    running_ = true;
    if (port.acquireFeed) port.acquireFeed();
    if (port.listenToFeed) feedListening_ = port.listenToFeed([this] { rebuildLiveAircraftSkyEntries(); });
    armRefresh();
  }
  if (!typesAsked_ && port.aircraftTypesLoaded) {
    typesAsked_ = true;
    platform::runDetached(rebuildOnceTypesLoad(this, alive_));
  }
  rebuildLiveAircraftSkyEntries();
}

void AircraftOverlayFeed::stop() {
  refreshTimer_ = {};
  feedListening_ = {};
  if (running_) {
    running_ = false;
    const AircraftOverlayFeedPort& port = aircraftOverlayFeedPort.get();
    if (port.releaseFeed) port.releaseFeed();
  }
  copy_ = {};
  publish({});
}

void AircraftOverlayFeed::armRefresh() {
  // Each firing arms the next one, which repeats the period until stop() replaces the handle.
  refreshTimer_ = platform::ui::AnimationClock::current().callAfter(kRefreshPeriod, [this] {
    armRefresh();
    rebuildLiveAircraftSkyEntries();
  });
}

void AircraftOverlayFeed::rebuildLiveAircraftSkyEntries() {
  const AircraftOverlayFeedPort& port = aircraftOverlayFeedPort.get();
  copy_ = port.snapshot ? port.snapshot() : OverlayAircraftSnapshot{};
  publish(buildLiveAircraftSkyEntries(copy_.aircraft, observer_, port.aircraftIconName));
}

void AircraftOverlayFeed::publish(std::vector<LiveAircraftSkyEntry> entries) {
  // Raised only on a change: each paint of the overlay starts the feed
  // again, and a repaint for an unchanged list would never end.
  if (sameEntries(entries, entries_)) return;
  entries_ = std::move(entries);
  revision_.setValue(revision_.value() + 1);
}

double AircraftOverlayFeed::secondsSinceFeedCopy(base::DateTime now) const {
  const AircraftOverlayFeedPort& port = aircraftOverlayFeedPort.get();
  if (copy_.aircraft.empty() || !port.extrapolationOn || !port.extrapolationOn()) return 0;
  // Milliseconds keep the fraction: 3500 gives 3.5 s, 14000 is held at 10, and a copy stamped
  // later than `now` gives 0.
  const double age = static_cast<double>(now.difference(copy_.time).inMilliseconds()) / 1000.0;
  return std::clamp(age, 0.0, kMaxCopyAge);
}

}  // namespace orvane::viewfinder
