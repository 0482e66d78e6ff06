#include "aerospace/aircraft/live_aircraft_feed.h"

namespace orvane::aerospace {

LiveAircraftFeed& LiveAircraftFeed::instance() {
  static LiveAircraftFeed feed;
  return feed;
}

void LiveAircraftFeed::acquire(AircraftLiveConsumer consumer) { consumers_.insert(consumer); }

void LiveAircraftFeed::release(AircraftLiveConsumer consumer) { consumers_.erase(consumer); }

void LiveAircraftFeed::publish(LiveAircraftSnapshot snapshot) {
  snapshot_ = std::move(snapshot);
  listeners_.notify();
}

}  // namespace orvane::aerospace
