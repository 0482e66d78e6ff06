/*
 * Keeps the one placement preview that is shown while a marker is edited, and clears it at the
 * right time. refreshPlacementPreview compares the current placement with the one taken at opening
 * and either updates the holder or ends the preview. Ending with keep marks the value committed
 * and starts a timer that later clears it. The holder has at most one value and one pending clear,
 * so an update for another marker replaces the preview there was.
 */
#include "user_data/marker_editor/marker_placement_preview.h"

#include <QPointer>
#include <QTimer>
#include <cmath>
#include <utility>

namespace orvane::user_data {
namespace {

// A one-shot Qt timer; the cancel function stops it and lets it go.
std::function<void()> startQtTimer(std::chrono::milliseconds delay, std::function<void()> callback) {
  // The timer has no parent, so it is released either by its own timeout or by the cancel
  // function.
  auto* timer = new QTimer();
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, callback = std::move(callback)] {
    // Deletion waits for the event loop, so the timer and this lambda still exist while the
    // callback runs.
    timer->deleteLater();
    callback();
  });
  timer->start(delay);
  // Becomes null once the timer is destroyed, so a cancel that comes after the timeout does
  // nothing.
  QPointer<QTimer> guard(timer);
  return [guard] {
    if (guard) {
      guard->stop();
      guard->deleteLater();
    }
  };
}

// A width of 6 against an initial 4 gives 1.5. The checks for positive values also keep a zero out
// of the division.
double scaleAgainst(const std::optional<double>& now, const std::optional<double>& initial) {
  if (now && initial && *now > 0 && *initial > 0) return *now / *initial;
  return 1;
}

}  // namespace

MarkerPlacementPreviewHolder::MarkerPlacementPreviewHolder(TimerStarter startTimer)
    : startTimer_(startTimer ? std::move(startTimer) : TimerStarter(startQtTimer)) {}

// The pending callback captures this holder and must not run after it is destroyed.
MarkerPlacementPreviewHolder::~MarkerPlacementPreviewHolder() { cancelClear(); }

void MarkerPlacementPreviewHolder::cancelClear() {
  // The member is emptied before the call, so a cancel function runs at most once.
  if (auto cancel = std::exchange(cancelPending_, {})) cancel();
}

void MarkerPlacementPreviewHolder::update(const std::string& sid,
                                          const std::function<MarkerPlacementPreview(MarkerPlacementPreview)>& update) {
  const auto& existing = value_.value();
  MarkerPlacementPreview start;
  // A committed preview is not continued, even for the same marker: its scales were against the
  // model before the save.
  if (existing && existing->sid == sid && !existing->committed) {
    start = *existing;
  } else {
    start.sid = sid;
  }
  // The old clear is dropped before the new value is published, and the pending slot is then free
  // for the next one.
  cancelClear();
  value_.setValue(update(std::move(start)));
}

void MarkerPlacementPreviewHolder::end(const std::string& sid, bool keep) {
  const auto& existing = value_.value();
  // A second call for a committed preview stops here and so does not restart the hold time.
  if (!existing || existing->sid != sid || existing->committed) return;
  cancelClear();
  if (!keep) {
    value_.setValue(std::nullopt);
    return;
  }
  // Copied because existing refers to the notifier's own value, which setValue is about to
  // replace; the timer also needs the copy to compare with later.
  MarkerPlacementPreview committed = *existing;
  committed.committed = true;
  value_.setValue(committed);
  cancelPending_ = startTimer_(kCommittedPreviewHold, [this, committed] {
    cancelPending_ = {};
    // Only the very value this timer was started for is cleared.
    if (value_.value() == committed) value_.setValue(std::nullopt);
  });
}

MarkerPlacementPreviewHolder& markerPlacementPreview() {
  static MarkerPlacementPreviewHolder holder;
  return holder;
}

void updateMarkerPlacementPreview(const std::string& sid,
                                  const std::function<MarkerPlacementPreview(MarkerPlacementPreview)>& update) {
  markerPlacementPreview().update(sid, update);
}

void endMarkerPlacementPreview(const std::string& sid, bool keep) { markerPlacementPreview().end(sid, keep); }

// A change left empty means keep, so a position or rotation cannot be set back to none this way.
MarkerPlacementPreview copyPlacementPreview(const MarkerPlacementPreview& preview,
                                            const PlacementPreviewChanges& changes) {
  MarkerPlacementPreview copy = preview;
  if (changes.position) copy.position = changes.position;
  if (changes.widthScale) copy.widthScale = *changes.widthScale;
  if (changes.heightScale) copy.heightScale = *changes.heightScale;
  if (changes.committed) copy.committed = *changes.committed;
  if (changes.rotation) copy.rotation = changes.rotation;
  return copy;
}

void refreshPlacementPreview(MarkerPlacementPreviewHolder& holder, const std::optional<MarkerPlacementSnapshot>& initial,
                             const std::optional<std::string>& sid, const MarkerPlacementSnapshot& current) {
  // A new marker has no initial placement to compare with, so it gets no preview.
  if (!initial || !sid || sid->empty()) return;
  const double widthScale = scaleAgainst(current.width, initial->width);
  const double heightScale = scaleAgainst(current.height, initial->height);
  const bool samePlace = current.position.latitude == initial->position.latitude &&
                         current.position.longitude == initial->position.longitude &&
                         current.bottomHeight == initial->bottomHeight &&
                         current.fromSeaLevel == initial->fromSeaLevel && current.rotation == initial->rotation;
  // Place and rotation must match exactly, but the scales are quotients of measured lengths and
  // get a tolerance: 4.000002 against 4 gives 1.0000005 and counts as unchanged.
  if (samePlace && std::fabs(widthScale - 1) < 0.000001 && std::fabs(heightScale - 1) < 0.000001) {
    holder.end(*sid, false);
    return;
  }
  // Every field except the sid is overwritten, so nothing of an earlier preview remains. The
  // references captured are good because update calls the function before it returns.
  holder.update(*sid, [&](MarkerPlacementPreview preview) {
    preview.position = current.position;
    preview.bottomHeight = current.bottomHeight;
    preview.fromSeaLevel = current.fromSeaLevel;
    preview.rotation = current.rotation;
    preview.widthScale = widthScale;
    preview.heightScale = heightScale;
    preview.committed = false;
    return preview;
  });
}

std::string placedModelMarkerId(const std::string& sid) { return "pm_" + sid; }

}  // namespace orvane::user_data
