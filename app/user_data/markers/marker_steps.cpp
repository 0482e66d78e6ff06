/*
 * Turns marker edits into undoable steps and carries those steps out against the user data store.
 * recordUndoableMarkerChange queues a step whose undo and redo both end in applyMarkerStep, one
 * with the older record and the other with the newer. The store call is awaited before the
 * listeners are told, so a failed write announces nothing.
 */
#include "user_data/markers/marker_steps.h"

#include <chrono>
#include <cstdint>
#include <utility>

#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

QCoro::Task<> applyMarkerStep(UserDataSyncService& service, std::string sid, std::optional<std::string> record) {
  const std::int64_t now = nowMs();
  if (!record) {
    co_await service.deleteMarkerItem(sid, now);
    notifyMarkerDeleted(sid);
    co_return;
  }
  co_await service.saveUserDataItem(std::move(*record), OrvaneUserDataKind::marker, sid, now);
  notifyMarkerChanged(sid);
}

QCoro::Task<> redoMarkerChange(UserDataSyncService& service, std::string sid, std::optional<std::string> newer) {
  co_await applyMarkerStep(service, std::move(sid), std::move(newer));
}

SceneChange markerSceneChange(UserDataSyncService& service, SceneChangeKind kind, std::string sid,
                              std::optional<std::string> older, std::optional<std::string> newer) {
  // Both actions copy their record into the call, so a step can be undone and redone repeatedly.
  // The service is held by reference and must outlive the step.
  return SceneChange{
      .kind = kind,
      .undo = [&service, sid, older]() { return applyMarkerStep(service, sid, older); },
      .redo = [&service, sid, newer]() { return redoMarkerChange(service, sid, newer); },
  };
}

void recordUndoableMarkerChange(SceneHistory& history, UserDataSyncService& service, std::optional<std::string> newer,
                                std::optional<std::string> older, SceneChangeKind kind, std::string sid) {
  // Two absent records also compare equal, so a marker that exists in neither state leaves no
  // step.
  if (newer == older) return;
  // After the frame, so a scene change still settling becomes its own step
  // first and the new baseline does not see this edit again.
  history.recordAfterFrame(markerSceneChange(service, kind, std::move(sid), std::move(older), std::move(newer)));
}

}  // namespace orvane::user_data
