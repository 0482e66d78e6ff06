/*
 * Keeps one edge of a track at the planning time. A clock change while an edge is pinned goes
 * through scheduleApplication, which records edge, time and track id in pending_; the debounce
 * timer or an immediate request then hands them to apply, which starts a detached coroutine that
 * writes a start override or a duration to the track index. applying_ lets one write run at a
 * time, and generation_ marks work from before a track change or reset as outdated.
 */
#include "user_data/tracks/page/track_time_pin_panel.h"

#include <QPointer>

#include "common/context/planning_context.h"
#include "platform/core/async.h"
#include "user_data/tracks/core/track_timing.h"
#include "user_data/tracks/track_index.h"

namespace orvane::user_data {
namespace {

common::context::PlanningContext& planning() { return common::context::PlanningContext::instance(); }

base::DateTime localTime(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true).toLocal(); }

}  // namespace

TrackTimePinPanel::TrackTimePinPanel(std::string trackId, QObject* parent)
    : QObject(parent), trackId_(std::move(trackId)) {
  debounce_.setSingleShot(true);
  debounce_.setInterval(kDebounceMs);
  connect(&debounce_, &QTimer::timeout, this, [this] { apply(); });
  indexListener_ = trackIndex().addListener([this] { emit changed(); });
  // The pin is tested here because the clock also moves when nothing is pinned; views are told in
  // both cases.
  clockListener_ = planning().clock().addListener([this] {
    if (pinEdge_) scheduleApplication(false);
    emit changed();
  });
}

TrackTimePinPanel::~TrackTimePinPanel() { forgetPendingWork(); }

// The same id returns early and so keeps the pin. Pending work carries its own id, so without
// forgetting it the earlier track would still be moved after the switch.
void TrackTimePinPanel::setTrackId(std::string trackId) {
  if (trackId == trackId_) return;
  forgetPendingWork();
  trackId_ = std::move(trackId);
  pinEdge_.reset();
  lastApplied_.reset();
  emit changed();
}

std::optional<Track> TrackTimePinPanel::track() const { return trackIndex().findTrack(trackId_); }

std::string TrackTimePinPanel::hintKey() const {
  if (!pinEdge_) return {};
  return *pinEdge_ == TrackTimePinEdge::start ? "trk_time_set_start" : "trk_time_set_end";
}

std::optional<std::pair<std::int64_t, std::int64_t>> TrackTimePinPanel::span() const {
  const auto held = track();
  if (!held) return std::nullopt;
  const auto start = resolveTrackStartTime(*held);
  const auto end = resolveTrackEndTime(*held);
  if (!start || !end) return std::nullopt;
  return std::pair{*start, *end};
}

// applying_ stays as it is, because a write already running is not interrupted and clears the flag
// itself when it ends.
void TrackTimePinPanel::forgetPendingWork() {
  ++generation_;
  debounce_.stop();
  applyNow_ = false;
  pending_.reset();
}

void TrackTimePinPanel::scheduleApplication(bool immediate) {
  if (!pinEdge_) return;
  const auto held = track();
  if (!held || isRegionTrack(*held) || trackLacksTimePlacement(*held)) return;
  // Edge, time and id are captured now, so finishPinning can drop the pin straight afterwards. A
  // later call replaces values that still wait.
  pending_ = Pending{*pinEdge_, planning().currentPlanningTime().millisecondsSinceEpoch(), trackId_};
  if (immediate) {
    applyNow_ = true;
    debounce_.stop();
    if (!applying_) apply();
    return;
  }
  // A running timer is not restarted, or steady clock changes would postpone the write forever.
  // Changes at 0, 50 and 100 ms give one application at about 160 ms, with the time from the last.
  if (!applying_ && !debounce_.isActive()) debounce_.start();
}

void TrackTimePinPanel::apply() {
  if (applying_ || !pending_) return;
  Pending taken = std::move(*pending_);
  pending_.reset();
  applyNow_ = false;
  applying_ = true;
  ++applicationsStarted_;
  platform::runDetached(applyPending(std::move(taken), generation_));
}

QCoro::Task<> TrackTimePinPanel::applyPending(Pending pending, int generation) {
  // The panel may be deleted during the await, so members are touched again only after this
  // pointer is checked.
  QPointer<TrackTimePinPanel> self(this);
  auto applying = applicationProper(std::move(pending), generation);
  co_await std::move(applying);
  if (!self) co_return;
  // Cleared before the generation check, since apply refuses to start while the flag is set.
  applying_ = false;
  if (generation_ != generation || !pending_) co_return;
  if (applyNow_) {
    applyNow_ = false;
    apply();
  } else if (!debounce_.isActive()) {
    debounce_.start();
  }
}

QCoro::Task<> TrackTimePinPanel::applicationProper(Pending pending, int generation) {
  if (generation != generation_) co_return;
  const auto held = trackIndex().findTrack(pending.id);
  if (!held) co_return;
  const std::pair applied{pending.edge, pending.timeMs};
  // The pair holds no track id, which is why setTrackId resets it. Pinning the end at 5,000 ms
  // twice in a row writes once.
  if (lastApplied_ == applied) co_return;
  lastApplied_ = applied;
  const TrackPinWrite write = trackPinWrite(*held, pending.edge, pending.timeMs);
  if (write.overrideStartMs) {
    auto storing = trackIndex().setTrackStartOverride(pending.id, write.overrideStartMs);
    co_await std::move(storing);
  } else if (write.durationMicroseconds) {
    auto storing = trackIndex().setTrackDuration(pending.id, *write.durationMicroseconds);
    co_await std::move(storing);
  }
}

void TrackTimePinPanel::pinStart() {
  const auto held = track();
  if (!held) return;
  const auto start = resolveTrackStartTime(*held);
  if (!start) return;
  // Pinned before the planning time moves, so a clock notification from that move already finds
  // the edge.
  pinEdge_ = TrackTimePinEdge::start;
  emit changed();
  common::context::setPlanningTime(localTime(*start), false);
}

void TrackTimePinPanel::finishPinning() {
  scheduleApplication(true);
  pinEdge_.reset();
  emit changed();
}

QCoro::Task<> TrackTimePinPanel::resetTime() {
  QPointer<TrackTimePinPanel> self(this);
  // Waiting work goes first, or a pinned time could be written after the override is cleared.
  forgetPendingWork();
  pinEdge_.reset();
  const std::string id = trackId_;
  auto resetting = trackIndex().setTrackStartOverride(id, std::nullopt);
  co_await std::move(resetting);
  if (!self) co_return;
  if (const auto held = trackIndex().findTrack(id)) {
    common::context::setPlanningTime(localTime(held->recordedStart), false);
  }
  emit changed();
}

void TrackTimePinPanel::selectEdge(TrackTimePinEdge edge) {
  const auto held = track();
  if (!held) return;
  const auto time = edge == TrackTimePinEdge::end ? resolveTrackEndTime(*held) : resolveTrackStartTime(*held);
  if (!time) return;
  pinEdge_ = edge;
  emit changed();
  common::context::setPlanningTime(localTime(*time), false);
}

void TrackTimePinPanel::seekFraction(double f) {
  const auto bounds = span();
  if (!bounds) return;
  const std::int64_t micros = scrubberSeekTime(bounds->first * 1000, bounds->second * 1000, f);
  planning().schedulePlanningTime(base::DateTime::fromMicrosecondsSinceEpoch(micros, true).toLocal());
}

}  // namespace orvane::user_data
