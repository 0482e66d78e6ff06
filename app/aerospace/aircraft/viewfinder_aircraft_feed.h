#pragma once

#include <QPointer>
#include <QTimer>
#include <chrono>
#include <vector>

#include "aerospace/aircraft/live_aircraft_feed.h"

namespace orvane::aerospace {

// The aircraft that the viewfinder's aircraft overlay draws, and a revision
// raised by one whenever the list is replaced.
struct ViewfinderAircraftList {
  std::vector<common::LiveAircraft> items{};
  platform::ValueNotifier<int> revision{0};

  // Replaces the items and raises the revision.
  void replace(std::vector<common::LiveAircraft> aircraft);
};
ViewfinderAircraftList& viewfinderAircraftList();

// What the viewfinder's aircraft overlay holds while it draws from the live
// feed: its poll timer, its feed listener, whether it took the feed's
// `overlay` slot, and the last snapshot it read.
struct ViewfinderAircraftFeedState {
  // Owned by the application object, so that it never outlives the event
  // loop; deleted when the overlay stops.
  QPointer<QTimer> pollTimer{};
  platform::ListenerHandle feedListener{};
  bool overlayConsumerTaken = false;
  LiveAircraftSnapshot lastSnapshot{};
};
ViewfinderAircraftFeedState& viewfinderAircraftFeedState();

// How often the overlay reads the feed besides its deliveries.
inline constexpr std::chrono::seconds kViewfinderAircraftPoll{2};

// Starts the viewfinder's aircraft overlay on `feed`: takes the `overlay`
// slot, listens to the feed and polls it every 2 s, each time copying the
// feed's aircraft into the viewfinder aircraft list when its snapshot
// changed. Does nothing while the overlay runs.
void startViewfinderAircraftOverlay(LiveAircraftFeed& feed = LiveAircraftFeed::instance());

// Stops the overlay when the viewfinder or its aircraft overlay goes away:
// the timer is cancelled, the listener removed, a taken `overlay` slot given
// back, the last snapshot reset and a non-empty aircraft list emptied (the
// revision raised once). Calling it again does nothing.
void stopViewfinderAircraftFeed(LiveAircraftFeed& feed = LiveAircraftFeed::instance());

}  // namespace orvane::aerospace
