/*
 * Keeps the set of consumers holding the feed and runs the poller while that set is not empty. The
 * first acquire switches polling on, listens to the poller's state and arms a one-second timer;
 * both the listener and the timer lead to refreshLiveAircraft, which picks the list to show and
 * hands it to publish. The last release undoes all of this and publishes an empty snapshot.
 * Listeners read the result through snapshot().
 */
#include "aerospace/aircraft/live_aircraft_feed.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "aerospace/aircraft/core/advance_live_aircraft.h"
#include "platform/core/log.h"
#include "platform/ui/animation_clock.h"

namespace orvane::aerospace {
namespace {

// One empty list for every empty publication, so that an empty feed is the
// same list from one refresh to the next.
const LiveAircraftList& emptyAircraftList() {
  static const LiveAircraftList empty = std::make_shared<const std::vector<common::LiveAircraft>>();
  return empty;
}

base::DateTime epoch() { return base::DateTime::fromMillisecondsSinceEpoch(0, true); }

}  // namespace

std::string_view aircraftLiveConsumerName(AircraftLiveConsumer consumer) {
  switch (consumer) {
    case AircraftLiveConsumer::map: return "map";
    case AircraftLiveConsumer::overlay: return "overlay";
    case AircraftLiveConsumer::transitPreview: return "transitPreview";
  }
  return "map";
}

platform::ValueNotifier<bool>& aircraftMotionExtrapolation() {
  static platform::ValueNotifier<bool> notifier{false};
  return notifier;
}

LiveAircraftFeed& LiveAircraftFeed::instance() {
  static LiveAircraftFeed feed;
  return feed;
}

LiveAircraftFeed::LiveAircraftFeed(AircraftFeedPoller::Clock clock) : clock_(std::move(clock)) {}

// The poller may go first at the end of the process: the destructor leaves
// it alone, and the hook it holds finds the feed gone.
LiveAircraftFeed::~LiveAircraftFeed() = default;

// Call this before the first acquire: within this class, polling and the state listener are
// started only there, and binding just moves the view-direction hook.
void LiveAircraftFeed::bindPoller(AircraftFeedPoller* poller) {
  if (poller_) poller_->feedPinnedViewDirection = {};
  poller_ = poller;
  if (!poller_) return;
  poller_->feedPinnedViewDirection = [this, alive = std::weak_ptr<bool>(alive_)] {
    return alive.expired() ? std::nullopt : pinnedViewDirectionOf();
  };
}

base::DateTime LiveAircraftFeed::now() const { return clock_.now ? clock_.now() : base::DateTime::now(); }

void LiveAircraftFeed::logFeedEvent(std::string_view event) const {
  std::string owners;
  for (AircraftLiveConsumer consumer : consumers_) {
    if (!owners.empty()) owners += ",";
    owners += aircraftLiveConsumerName(consumer);
  }
  platform::logLine("aircraft-live " + std::string(event) + "; owners=[" + owners + "]");
}

void LiveAircraftFeed::acquire(AircraftLiveConsumer consumer) {
  const std::string name(aircraftLiveConsumerName(consumer));
  if (consumers_.contains(consumer)) {
    logFeedEvent("duplicate add ignored: " + name);
    return;
  }
  consumers_.insert(consumer);
  logFeedEvent("added: " + name);
  // Only the step from no holder to one starts the poller. Without a poller the slot is still
  // counted, and snapshots come from whoever calls publish.
  if (consumers_.size() != 1 || !poller_) return;
  poller_->setPolling(true);
  stateListener_ = poller_->state.addListener([this] { refreshLiveAircraft(); });
  refreshLiveAircraft();
  armRefreshTimer();
}

void LiveAircraftFeed::release(AircraftLiveConsumer consumer) {
  const std::string name(aircraftLiveConsumerName(consumer));
  if (!consumers_.contains(consumer)) {
    logFeedEvent("remove ignored (not held): " + name);
    return;
  }
  consumers_.erase(consumer);
  logFeedEvent("removed: " + name);
  if (consumers_.empty()) stopLiveAircraftFeed();
}

void LiveAircraftFeed::armRefreshTimer() {
  platform::ui::AnimationClock& timers = clock_.timers ? *clock_.timers : platform::ui::AnimationClock::current();
  refreshTimer_ = timers.callAfter(kRefreshPeriod, [this] {
    // Armed again before the refresh, because a listener told by the refresh may release the last
    // slot. The stop then removes the new timer; arming afterwards would leave one running on a
    // stopped feed.
    armRefreshTimer();
    refreshLiveAircraft();
  });
}

void LiveAircraftFeed::stopLiveAircraftFeed() {
  // The timer and the listener go first, so that a state change caused by switching polling off
  // does not start another refresh.
  refreshTimer_.remove();
  stateListener_.remove();
  if (poller_) poller_->setPolling(false);
  // Forgetting the last list makes the next start publish even if the poller still holds the same
  // one, and the epoch in lastSeen_ leaves nothing to bridge from.
  lastPublished_.reset();
  lastNonEmpty_ = emptyAircraftList();
  lastSeen_ = epoch();
  publish({.aircraft = {}, .time = now()});
}

void LiveAircraftFeed::forceStopLiveAircraftFeed() {
  logFeedEvent("force stop");
  consumers_.clear();
  stopLiveAircraftFeed();
}

void LiveAircraftFeed::publish(LiveAircraftSnapshot snapshot) {
  // Stored before the listeners are told, since they read it back through snapshot().
  snapshot_ = std::move(snapshot);
  listeners_.notify();
}

void LiveAircraftFeed::refreshLiveAircraft() {
  if (!poller_) return;
  const base::DateTime current = now();
  const AircraftWatchState state = poller_->currentWatchState();
  LiveAircraftList list;
  base::DateTime fetchedAt = current;
  if (!state->aircraft->empty()) {
    lastNonEmpty_ = state->aircraft;
    lastNonEmptyFetch_ = state->fetchedAt.value_or(current);
    lastSeen_ = current;
    list = lastNonEmpty_;
    // The age of an empty answer is counted from the last refresh that saw aircraft. If that was
    // at 10:00:00, an empty state at 10:00:12 still shows the old list with its old fetch time,
    // and one at 10:00:13 shows none.
    fetchedAt = lastNonEmptyFetch_;
  } else if (current.difference(lastSeen_) > base::Duration({.seconds = kEmptyBridge.count()})) {
    list = emptyAircraftList();
  } else {
    list = lastNonEmpty_;
    fetchedAt = lastNonEmptyFetch_;
  }
  lastRefresh_ = current;
  if (aircraftMotionExtrapolation().value()) {
    const double elapsed = static_cast<double>(current.difference(fetchedAt).inMilliseconds()) / 1000.0;
    std::vector<common::LiveAircraft> moved;
    moved.reserve(list->size());
    for (const common::LiveAircraft& aircraft : *list) {
      // A position already 5 s old when fetched 3 s ago is flown 8 s ahead, and one 200 s behind
      // only 120 s. An aircraft whose sum is zero or negative stays where it was reported, and a
      // NaN is passed on uncapped.
      const double ahead = aircraft.posAgeSec + elapsed;
      moved.push_back(ahead > 0 || std::isnan(ahead)
                          ? advanceLiveAircraft(aircraft, std::isnan(ahead) ? ahead : std::min(ahead, kMaxExtrapolationSec))
                          : aircraft);
    }
    // Cleared so that the first refresh after extrapolation is switched off publishes the unmoved
    // list.
    lastPublished_.reset();
    publish({.aircraft = std::move(moved), .time = fetchedAt});
    return;
  }
  // Compares the shared pointers, not the aircraft, so a refresh that finds the same list costs
  // the listeners nothing.
  if (list == lastPublished_) return;
  lastPublished_ = list;
  publish({.aircraft = *list, .time = fetchedAt});
}

void LiveAircraftFeed::setPinnedViewDirection(std::optional<std::pair<double, double>> direction) {
  pinnedView_ = direction;
  pinnedAt_ = now();
}

std::optional<std::pair<double, double>> LiveAircraftFeed::pinnedViewDirectionOf() const {
  if (consumers_ != std::set{AircraftLiveConsumer::overlay} || !pinnedView_) return std::nullopt;
  if (now().difference(pinnedAt_) > base::Duration({.seconds = kPinnedViewLifetime.count()})) return std::nullopt;
  return pinnedView_;
}

}  // namespace orvane::aerospace
