/*
 * Turns changes of the watched values into undoable steps and plays them back. A change starts a
 * debounce timer; when it fires, capture() compares a fresh snapshot with lastSnapshot_ and either
 * grows the newest map-view step or pushes a new one. undo() and redo() share step(), which
 * flushes, moves a step between the two lists and awaits its action through applyAction(). While
 * that runs, applying_ blocks captures and further steps. Coroutines and frame callbacks hold a
 * copy of alive_ and check it after a wait, before they touch members.
 */
#include "user_data/scene_history/scene_history.h"

#include <exception>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "user_data/scene_history/core/scene_snapshot_compare.h"

namespace orvane::user_data {

bool inMapViewGroup(SceneChangeKind kind) {
  return kind == SceneChangeKind::mapMove || kind == SceneChangeKind::zoom || kind == SceneChangeKind::tilt ||
         kind == SceneChangeKind::rotate;
}

SceneHistory::SceneHistory() : clock_([] { return std::chrono::steady_clock::now(); }) {
  captureTimer_.setSingleShot(true);
  captureTimer_.setInterval(kCaptureDelay);
  QObject::connect(&captureTimer_, &QTimer::timeout, [this] { capture(); });
  controlsTimer_.setSingleShot(true);
  controlsTimer_.setInterval(kControlsShown);
  QObject::connect(&controlsTimer_, &QTimer::timeout, [this] { controlsVisible.setValue(false); });
}

SceneHistory::~SceneHistory() {
  *alive_ = false;
  dispose();
}

void SceneHistory::attach(std::vector<platform::Listenable*> watched, Capture capture, Apply apply) {
  if (attached_) return;
  capture_ = std::move(capture);
  apply_ = std::move(apply);
  attached_ = true;
  // The baseline is taken before any listener is added, so the first change has a state to be
  // compared with.
  lastSnapshot_ = capture_ ? std::optional<SceneSnapshot>(capture_()) : std::nullopt;
  for (platform::Listenable* value : watched) {
    if (value) listening_.push_back(value->addListener([this] { onWatchedChange(); }));
  }
}

std::optional<SceneChangeKind> SceneHistory::nextUndo() const {
  if (undoEntries.empty()) return std::nullopt;
  return undoEntries.back().kind;
}

std::optional<SceneChangeKind> SceneHistory::nextRedo() const {
  if (redoEntries.empty()) return std::nullopt;
  return redoEntries.back().kind;
}

void SceneHistory::onWatchedChange() {
  if (applying_ || !attached_ || suspendCount_ > 0) return;
  // Restarts a running timer: changes at 0, 300 and 600 ms lead to one capture at 1000 ms.
  captureTimer_.start();
}

void SceneHistory::capture() {
  captureTimer_.stop();
  if (applying_ || !attached_ || !capture_) return;
  SceneSnapshot next = capture_();
  std::optional<SceneSnapshot> previous = std::move(lastSnapshot_);
  lastSnapshot_ = next;
  // The baseline has already moved on; equal texts, such as after a clock tick in a scene that
  // follows the clock, add no step.
  if (!previous || normalisedSnapshotText(*previous) == normalisedSnapshotText(next)) return;
  const auto kind = static_cast<SceneChangeKind>(classifySceneChangeIndex(*previous, next));
  const auto now = clock_();
  const bool group = inMapViewGroup(kind);
  if (group && !undoEntries.empty()) {
    SceneChange& last = undoEntries.back();
    // Only the newest step can grow, and the window runs from its last update, not its start:
    // captures at 0, 1.5 and 3 s form one step, while a gap of exactly 2 s begins another.
    if (last.snapshot && last.snapshot->mergeGroup && now - last.snapshot->updatedAt < kMergeWindow) {
      // A drag of the map is one step however many captures it makes; it
      // keeps the kind of its first change.
      last.snapshot->after = std::move(next);
      last.snapshot->updatedAt = now;
      redoEntries.clear();
      showControlsBriefly();
      notifyChanged();
      return;
    }
  }
  push(SceneChange{.kind = kind,
                   .snapshot = SnapshotStep{.before = std::move(*previous), .after = std::move(next),
                                            .mergeGroup = group, .updatedAt = now}});
}

void SceneHistory::push(SceneChange change) {
  undoEntries.push_back(std::move(change));
  if (undoEntries.size() > kMaxUndoEntries) undoEntries.erase(undoEntries.begin());
  redoEntries.clear();
  showControlsBriefly();
  notifyChanged();
}

void SceneHistory::showControlsBriefly() {
  if (undoEntries.empty() && redoEntries.empty()) {
    controlsTimer_.stop();
    controlsVisible.setValue(false);
    return;
  }
  controlsVisible.setValue(true);
  controlsTimer_.start();
}

// Captures even when no timer is running; if nothing changed, capture() finds equal texts and adds
// no step.
void SceneHistory::flush() {
  if (applying_ || !attached_) return;
  captureTimer_.stop();
  capture();
}

void SceneHistory::suspend() { ++suspendCount_; }

void SceneHistory::resume() {
  if (suspendCount_ == 0) return;
  // Changes made while suspended start no timer, so an active one dates from before the
  // suspension.
  if (--suspendCount_ == 0 && captureTimer_.isActive()) flush();
}

void SceneHistory::rebase() {
  if (attached_ && capture_) lastSnapshot_ = capture_();
}

void SceneHistory::reset() {
  captureTimer_.stop();
  controlsTimer_.stop();
  undoEntries.clear();
  redoEntries.clear();
  if (attached_ && capture_) {
    lastSnapshot_ = capture_();
  } else {
    lastSnapshot_.reset();
  }
  controlsVisible.setValue(false);
  notifyChanged();
}

void SceneHistory::dispose() {
  captureTimer_.stop();
  controlsTimer_.stop();
  listening_.clear();
}

void SceneHistory::recordAfterFrame(SceneChange change) {
  auto& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([this, alive = alive_, change = std::move(change)]() mutable {
    if (!*alive) return;
    try {
      // The order matters: flush() first records pending changes as their own step, then rebase()
      // takes the present state as the baseline so that this change is not captured a second time.
      flush();
      rebase();
      push(std::move(change));
    } catch (const std::exception& error) {
      platform::logLine(std::string("SceneHistory.record failed (ignored): ") + error.what() + "\n" +
                        "(no stack trace)");
    }
  });
  frames.scheduleFrame();
}

std::function<QCoro::Task<>()> SceneHistory::actionOf(const SceneChange& change, bool undo) {
  if (!change.snapshot) return undo ? change.undo : change.redo;
  SceneSnapshot target = undo ? change.snapshot->before : change.snapshot->after;
  Apply apply = apply_;
  return [apply, target = std::move(target)]() -> QCoro::Task<> {
    // Without an applier there is nothing a snapshot can be applied with.
    if (apply) co_await apply(target);
  };
}

// The action is taken by value so that it, and the captures of a coroutine lambda inside it, live
// in this coroutine's frame until it has finished.
QCoro::Task<> SceneHistory::applyAction(std::function<QCoro::Task<>()> action) {
  captureTimer_.stop();
  applying_ = true;
  // Taken before the action: the history may be gone when it returns.
  const std::shared_ptr<bool> alive = alive_;
  std::exception_ptr failure;
  try {
    if (action) co_await action();
  } catch (...) {
    // Kept for later, as a catch block cannot co_await and the re-basing has to follow a failure
    // too.
    failure = std::current_exception();
  }
  if (*alive && attached_) {
    // Re-based at once and after the changes that the action set going have
    // settled, so that they are not recorded as a step of their own.
    rebase();
    co_await platform::delay(kSettleDelay);
    if (*alive) rebase();
  }
  // Stays set through the settling delay, so an undo asked for within those 300 ms returns none.
  if (*alive) applying_ = false;
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<std::optional<SceneChangeKind>> SceneHistory::step(bool undo) {
  if (applying_) co_return std::nullopt;
  // A change still waiting for its capture becomes the newest step, which an undo then takes back;
  // recording it empties the redo list, so a redo finds nothing.
  flush();
  // These references point into the history, so they are used only before the first co_await.
  auto& from = undo ? undoEntries : redoEntries;
  auto& to = undo ? redoEntries : undoEntries;
  if (from.empty()) co_return std::nullopt;
  SceneChange change = std::move(from.back());
  from.pop_back();
  const SceneChangeKind kind = change.kind;
  auto action = actionOf(change, undo);
  to.push_back(std::move(change));
  notifyChanged();
  const std::shared_ptr<bool> alive = alive_;
  co_await applyAction(std::move(action));
  if (!*alive) co_return kind;
  showControlsBriefly();
  notifyChanged();
  co_return kind;
}

QCoro::Task<std::optional<SceneChangeKind>> SceneHistory::undo() { return step(true); }
QCoro::Task<std::optional<SceneChangeKind>> SceneHistory::redo() { return step(false); }

SceneHistory& sceneHistory() {
  static SceneHistory history;
  return history;
}

}  // namespace orvane::user_data
