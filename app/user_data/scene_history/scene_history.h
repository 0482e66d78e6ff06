#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/state/coalesced_notifier.h"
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

// One undoable step: its kind and the awaitable actions that take the scene
// back to before it and forward to after it.
struct SceneChange {
  SceneChangeKind kind = SceneChangeKind::scene;
  std::function<QCoro::Task<>()> undo{};
  std::function<QCoro::Task<>()> redo{};
};

// The undo and redo history of the working scene, one for the process. It
// starts empty and detached; the home page attaches it and records, undoes
// and redoes its steps.
class SceneHistory : public common::CoalescedNotifier {
 public:
  SceneHistory() = default;

  // The undo list keeps the newest steps only.
  static constexpr std::size_t kMaxUndoEntries = 50;

  // Records a step: appends it to the undo list (dropping the oldest beyond
  // kMaxUndoEntries), empties the redo list and notifies.
  void push(SceneChange change);

  // Steps to undo and to redo, newest last.
  std::vector<SceneChange> undoEntries{};
  std::vector<SceneChange> redoEntries{};
  // Snapshots of the scene (plan values) taken as it changed.
  std::vector<nlohmann::json> snapshots{};
  std::size_t position = 0;
  // Snapshots are taken only while attached to the home page.
  bool attached = false;
  // An undo or redo is being applied.
  bool applying = false;
  // The undo and redo controls are shown.
  platform::ValueNotifier<bool> controlsVisible{false};
};

// The application's history, made on first use.
SceneHistory& sceneHistory();

}  // namespace orvane::user_data
