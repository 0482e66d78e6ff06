#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "aerospace/aircraft/aircraft_feed_poller.h"
#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "common/geo/live_aircraft.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The parts of the application that draw live aircraft; the feed runs while
// any of them holds its slot.
enum class AircraftLiveConsumer { map, overlay, transitPreview };

// The member name of a consumer, as the diagnostic lines write it.
std::string_view aircraftLiveConsumerName(AircraftLiveConsumer consumer);

// What the feed knows at one time: its aircraft and when they were received
// (the epoch before the first delivery).
struct LiveAircraftSnapshot {
  std::vector<common::LiveAircraft> aircraft{};
  base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(0, true);

  bool operator==(const LiveAircraftSnapshot&) const = default;
};

// The user's choice to move aircraft forward between fetches.
platform::ValueNotifier<bool>& aircraftMotionExtrapolation();

// The process's live-aircraft feed: which consumers hold it, its listeners and
// its current snapshot, and the selected aircraft. Bound to a poller, it runs
// the poller while held and follows its state once a second, bridging an
// empty fetch for 12 s and, with motion extrapolation on, flying the aircraft
// ahead to the present (at most 120 s). Sources without a poller deliver
// through publish(). UI thread only.
class LiveAircraftFeed {
 public:
  // Refreshes, how long an empty fetch is bridged, how far aircraft are
  // flown ahead, and how long a pinned view direction counts.
  static constexpr std::chrono::seconds kRefreshPeriod{1};
  static constexpr std::chrono::seconds kEmptyBridge{12};
  static constexpr double kMaxExtrapolationSec = 120;
  static constexpr std::chrono::seconds kPinnedViewLifetime{5};

  static LiveAircraftFeed& instance();

  // A feed on `clock` (empty members: the device clock and the current
  // animation clock) that runs no poller until bindPoller.
  explicit LiveAircraftFeed(AircraftFeedPoller::Clock clock = {});
  ~LiveAircraftFeed();
  LiveAircraftFeed(const LiveAircraftFeed&) = delete;
  LiveAircraftFeed& operator=(const LiveAircraftFeed&) = delete;

  // The poller the feed runs while held (null: none); it reads the feed's
  // pinned view direction.
  void bindPoller(AircraftFeedPoller* poller);

  // Takes and gives back a consumer's slot; a slot held twice is one slot.
  // The first taker starts the poller, the last one to leave stops the feed.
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

  // Reads the poller's state into the snapshot (see the class comment).
  void refreshLiveAircraft();
  // Cancels the refresh, stops the poller's polling and publishes no aircraft.
  void stopLiveAircraftFeed();
  // Writes "force stop", forgets every consumer and stops.
  void forceStopLiveAircraftFeed();

  // The camera overlay's view direction (azimuth, altitude in degrees), kept
  // with the time it was set.
  void setPinnedViewDirection(std::optional<std::pair<double, double>> direction);
  // The pinned direction while the overlay alone holds the feed and the pin
  // is at most 5 s old; else none.
  std::optional<std::pair<double, double>> pinnedViewDirectionOf() const;

  // Writes "aircraft-live <event>; owners=[...]" to the diagnostic log.
  void logFeedEvent(std::string_view event) const;

 private:
  base::DateTime now() const;
  void armRefreshTimer();

  AircraftFeedPoller::Clock clock_;
  AircraftFeedPoller* poller_ = nullptr;
  std::set<AircraftLiveConsumer> consumers_;
  platform::ListenerList<> listeners_;
  LiveAircraftSnapshot snapshot_;
  platform::ValueNotifier<std::optional<std::string>> selected_;
  base::DateTime lastRefresh_ = base::DateTime::fromMillisecondsSinceEpoch(0, true);
  platform::ListenerHandle refreshTimer_;
  platform::ListenerHandle stateListener_;
  LiveAircraftList lastPublished_{};
  LiveAircraftList lastNonEmpty_ = std::make_shared<const std::vector<common::LiveAircraft>>();
  base::DateTime lastNonEmptyFetch_ = base::DateTime::fromMillisecondsSinceEpoch(0, true);
  base::DateTime lastSeen_ = base::DateTime::fromMillisecondsSinceEpoch(0, true);
  std::optional<std::pair<double, double>> pinnedView_{};
  base::DateTime pinnedAt_ = base::DateTime::fromMillisecondsSinceEpoch(0, true);
  // Ends with the feed; the poller's hook checks it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::aerospace
