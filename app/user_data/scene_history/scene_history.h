#pragma once

#include <qcoro/qcorotask.h>

#include <QTimer>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "common/state/coalesced_notifier.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::user_data {

// What an undoable step of the working scene changed; the order is the one
// the history's labels are listed in.
enum class SceneChangeKind {
  cameraPin,
  scenePin,
  time,
  mapMove,
  zoom,
  tilt,
  rotate,
  focalLength,
  orientation,
  cameraHeight,
  sceneHeight,
  aim,
  exposure,
  scene,
  addMarker,
  moveMarker,
  deleteMarker,
  editMarker,
  editShot,
  deleteShot,
};

// The map-view kinds (mapMove, zoom, tilt, rotate) form the one merge group.
bool inMapViewGroup(SceneChangeKind kind);

// A scene snapshot: the plan JSON of the live state (map, tools, ephemeris).
using SceneSnapshot = nlohmann::json;

// The step between two snapshots that the history took itself: undo applies
// `before`, redo `after`. A map-view step keeps growing while changes of its
// group follow within 2 s of `updatedAt`.
struct SnapshotStep {
  SceneSnapshot before;
  SceneSnapshot after;
  bool mergeGroup = false;
  std::chrono::steady_clock::time_point updatedAt{};
};

// One undoable step: its kind and the awaitable actions that take the scene
// back to before it and forward to after it. A snapshot step carries its
// snapshots instead of actions; the history applies them.
struct SceneChange {
  SceneChangeKind kind = SceneChangeKind::scene;
  std::function<QCoro::Task<>()> undo{};
  std::function<QCoro::Task<>()> redo{};
  std::optional<SnapshotStep> snapshot{};
};

// The undo and redo history of the working scene, one for the process. It
// starts empty and detached; the home page attaches it to the values it
// watches, and every burst of their changes (settled for 400 ms) becomes a
// step classified by what changed. Features record their own steps (markers,
// shots). All of it runs on the UI loop; the applying flag and the suspend
// count are its only guards. Listeners hear whenever the lists change.
class SceneHistory : public common::CoalescedNotifier {
 public:
  using Capture = std::function<SceneSnapshot()>;
  using Apply = std::function<QCoro::Task<>(SceneSnapshot)>;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr std::size_t kMaxUndoEntries = 50;
  static constexpr std::chrono::milliseconds kCaptureDelay{400};
  static constexpr std::chrono::milliseconds kControlsShown{8000};
  static constexpr std::chrono::milliseconds kSettleDelay{300};
  static constexpr std::chrono::milliseconds kMergeWindow{2000};

  SceneHistory();
  ~SceneHistory() override;
  SceneHistory(const SceneHistory&) = delete;
  SceneHistory& operator=(const SceneHistory&) = delete;

  // Once only: keeps the values, the capture and the apply function, takes
  // the first snapshot and starts listening.
  void attach(std::vector<platform::Listenable*> watched, Capture capture, Apply apply);

  bool canUndo() const { return !undoEntries.empty(); }
  bool canRedo() const { return !redoEntries.empty(); }
  std::optional<SceneChangeKind> nextUndo() const;
  std::optional<SceneChangeKind> nextRedo() const;

  // Takes back (or forward) the newest step: the kind of the step, none when
  // there was none or an undo or redo is running. A failing action still
  // moves the step and re-bases the history, then is passed on.
  QCoro::Task<std::optional<SceneChangeKind>> undo();
  QCoro::Task<std::optional<SceneChangeKind>> redo();

  // Nest; while suspended, changes are not recorded. Resuming to 0 flushes.
  void suspend();
  void resume();

  // Empties both lists, takes a new snapshot when attached, hides the controls.
  void reset();
  // Stops the timers and the listening.
  void dispose();

  // After the current frame: flushes a pending capture, re-bases the last
  // snapshot and pushes the step. A failure is logged and dropped.
  void recordAfterFrame(SceneChange change);

  // Appends a step (the oldest dropped beyond 50), empties the redo list,
  // shows the controls and notifies.
  void push(SceneChange change);

  // Runs a pending capture at once.
  void flush();
  // Shows the controls for 8 s while either list holds a step; hides them otherwise.
  void showControlsBriefly();

  bool attached() const { return attached_; }
  bool applying() const { return applying_; }
  int suspendCount() const { return suspendCount_; }
  bool capturePending() const { return captureTimer_.isActive(); }

  // Tests move time for the merge window.
  void setClockForTesting(Clock clock) { clock_ = std::move(clock); }

  // Steps to undo and to redo, newest last.
  std::vector<SceneChange> undoEntries{};
  std::vector<SceneChange> redoEntries{};
  // The undo and redo controls are shown.
  platform::ValueNotifier<bool> controlsVisible{false};

 private:
  void onWatchedChange();
  void capture();
  QCoro::Task<> applyAction(std::function<QCoro::Task<>()> action);
  QCoro::Task<std::optional<SceneChangeKind>> step(bool undo);
  std::function<QCoro::Task<>()> actionOf(const SceneChange& change, bool undo);
  void rebase();

  std::vector<platform::ListenerHandle> listening_;
  Capture capture_;
  Apply apply_;
  std::optional<SceneSnapshot> lastSnapshot_;
  bool attached_ = false;
  bool applying_ = false;
  int suspendCount_ = 0;
  QTimer captureTimer_;
  QTimer controlsTimer_;
  Clock clock_;
  // Outlives the history for a frame callback still queued.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The application's history, made on first use.
SceneHistory& sceneHistory();

}  // namespace orvane::user_data
