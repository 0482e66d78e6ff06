#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/geo/live_aircraft.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The parts of the application that draw live aircraft; the feed runs while
// any of them holds its slot.
enum class AircraftLiveConsumer { map, overlay, transitPreview };

// What the feed knows at one time: its aircraft and when they were received
// (the epoch before the first delivery).
struct LiveAircraftSnapshot {
  std::vector<common::LiveAircraft> aircraft{};
  base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(0, true);

  bool operator==(const LiveAircraftSnapshot&) const = default;
};

// The process's live-aircraft feed: which consumers hold it, its listeners and
// its current snapshot, and the selected aircraft. The sources deliver
// snapshots through publish(). UI thread only.
class LiveAircraftFeed {
 public:
  static LiveAircraftFeed& instance();

  // Takes and gives back a consumer's slot; a slot held twice is one slot.
  void acquire(AircraftLiveConsumer consumer);
  void release(AircraftLiveConsumer consumer);
  bool holds(AircraftLiveConsumer consumer) const { return consumers_.contains(consumer); }
  // Whether any consumer holds the feed.
  bool active() const { return !consumers_.empty(); }

  // Told after every new snapshot; the handle removes the listener.
  platform::ListenerHandle addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
  const LiveAircraftSnapshot& snapshot() const { return snapshot_; }
  // Takes a new snapshot from a source and tells the listeners.
  void publish(LiveAircraftSnapshot snapshot);

  // The identifier of the aircraft the user selected, none without one.
  platform::ValueNotifier<std::optional<std::string>>& selectedAircraft() { return selected_; }

 private:
  std::set<AircraftLiveConsumer> consumers_;
  platform::ListenerList<> listeners_;
  LiveAircraftSnapshot snapshot_;
  platform::ValueNotifier<std::optional<std::string>> selected_;
};

}  // namespace orvane::aerospace
