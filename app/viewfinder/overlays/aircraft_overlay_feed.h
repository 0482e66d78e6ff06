#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/scene_loading/core/aircraft_sky_entries.h"

namespace orvane::viewfinder {

// The live aircraft of the sky overlays as their observer sees them. Started
// by the overlay's paint, it holds the overlay's slot of the live feed and
// rebuilds its entries on every feed update, every 2 s and once the aircraft
// types are loaded; stopping gives the slot back and clears the entries.
// UI thread.
class AircraftOverlayFeed {
 public:
  static constexpr std::chrono::seconds kRefreshPeriod{2};
  // How far the copy of the feed is flown ahead at most (s).
  static constexpr double kMaxCopyAge = 10;

  AircraftOverlayFeed() = default;
  ~AircraftOverlayFeed();
  AircraftOverlayFeed(const AircraftOverlayFeed&) = delete;
  AircraftOverlayFeed& operator=(const AircraftOverlayFeed&) = delete;

  // Keeps the observer and pins the view direction (azimuth, altitude in
  // degrees) when both are finite; the first start takes the feed and arms
  // the refresh. Rebuilds the entries.
  void start(const AircraftSkyObserver& observer, std::pair<double, double> viewDirection);
  // Cancels the refresh, gives the feed back, forgets the copy and clears
  // the entries.
  void stop();
  bool running() const { return running_; }

  // Copies the feed and rebuilds the entries for the observer; the revision
  // is raised when they changed.
  void rebuildLiveAircraftSkyEntries();

  const std::vector<LiveAircraftSkyEntry>& entries() const { return entries_; }
  platform::ValueNotifier<int>& revision() { return revision_; }
  const AircraftSkyObserver& observer() const { return observer_; }
  const OverlayAircraftSnapshot& feedCopy() const { return copy_; }
  // How old the copy is at `now` (s, within 0..10); 0 when extrapolation is
  // off or the copy holds no aircraft.
  double secondsSinceFeedCopy(base::DateTime now) const;

 private:
  void armRefresh();
  void publish(std::vector<LiveAircraftSkyEntry> entries);

  bool running_ = false;
  AircraftSkyObserver observer_;
  OverlayAircraftSnapshot copy_;
  std::vector<LiveAircraftSkyEntry> entries_;
  platform::ValueNotifier<int> revision_{0};
  platform::ListenerHandle feedListening_;
  platform::ListenerHandle refreshTimer_;
  bool typesAsked_ = false;
  // Ends with the feed; the wait for the aircraft types checks it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The process's aircraft overlay feed, which the sky overlays share.
AircraftOverlayFeed& aircraftOverlayFeed();

}  // namespace orvane::viewfinder
