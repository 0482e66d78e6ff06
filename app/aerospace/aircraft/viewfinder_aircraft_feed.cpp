/*
 * Mirrors the live feed's aircraft into one process-wide list for the overlay. Feed deliveries and
 * a timer both lead to the same read, which replaces the list only when the snapshot changed.
 * Start and stop share one static state, in which an existing timer means that the overlay runs.
 */
#include "aerospace/aircraft/viewfinder_aircraft_feed.h"

#include <QCoreApplication>
#include <utility>

namespace orvane::aerospace {
namespace {

// Copies the feed's aircraft into the list when the feed moved on since the
// last read.
void readFeed(LiveAircraftFeed& feed) {
  ViewfinderAircraftFeedState& state = viewfinderAircraftFeedState();
  if (feed.snapshot() == state.lastSnapshot) return;
  state.lastSnapshot = feed.snapshot();
  viewfinderAircraftList().replace(state.lastSnapshot.aircraft);
}

}  // namespace

void ViewfinderAircraftList::replace(std::vector<common::LiveAircraft> aircraft) {
  items = std::move(aircraft);
  // Raised after the items are in place, so that a revision listener reads the new list.
  revision.setValue(revision.value() + 1);
}

ViewfinderAircraftList& viewfinderAircraftList() {
  static ViewfinderAircraftList list;
  return list;
}

ViewfinderAircraftFeedState& viewfinderAircraftFeedState() {
  static ViewfinderAircraftFeedState state;
  return state;
}

void startViewfinderAircraftOverlay(LiveAircraftFeed& feed) {
  ViewfinderAircraftFeedState& state = viewfinderAircraftFeedState();
  if (state.pollTimer) return;
  feed.acquire(AircraftLiveConsumer::overlay);
  state.overlayConsumerTaken = true;
  state.feedListener = feed.addListener([&feed] { readFeed(feed); });
  state.pollTimer = new QTimer(QCoreApplication::instance());
  state.pollTimer->setInterval(kViewfinderAircraftPoll);
  // The feed is captured by reference and must outlive the overlay.
  QObject::connect(state.pollTimer, &QTimer::timeout, [&feed] { readFeed(feed); });
  state.pollTimer->start();
  // Shows aircraft the feed already has without waiting 2 s for the first tick.
  readFeed(feed);
}

void stopViewfinderAircraftFeed(LiveAircraftFeed& feed) {
  ViewfinderAircraftFeedState& state = viewfinderAircraftFeedState();
  delete state.pollTimer.data();
  state.pollTimer = nullptr;
  // Clearing the flag while reading it keeps a second stop from releasing the slot twice.
  const bool slotTaken = std::exchange(state.overlayConsumerTaken, false);
  state.feedListener.remove();
  if (slotTaken) feed.release(AircraftLiveConsumer::overlay);
  // Without this reset, a restart on an unchanged feed would find equal snapshots and leave the
  // list empty.
  state.lastSnapshot = LiveAircraftSnapshot{};
  ViewfinderAircraftList& list = viewfinderAircraftList();
  if (!list.items.empty()) list.replace({});
}

}  // namespace orvane::aerospace
