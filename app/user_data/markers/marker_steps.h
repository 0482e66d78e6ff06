#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "user_data/scene_history/scene_history.h"

namespace orvane::user_data {

class UserDataSyncService;

// Puts a marker into a recorded state: with no record (the marker did not
// exist in that state) its item is marked deleted now and the deletion is
// announced; otherwise the record (the marker's JSON text) is stored as its
// item at the current time and the change is announced. Must run on the UI loop.
QCoro::Task<> applyMarkerStep(UserDataSyncService& service, std::string sid, std::optional<std::string> record);

// The redo action of a marker edit: applies the newer state.
QCoro::Task<> redoMarkerChange(UserDataSyncService& service, std::string sid, std::optional<std::string> newer);

// The undoable step of a marker edit of `kind`: its undo applies `older`, its
// redo `newer` (each none when the marker did not exist then).
SceneChange markerSceneChange(UserDataSyncService& service, SceneChangeKind kind, std::string sid,
                              std::optional<std::string> older, std::optional<std::string> newer);

// Records a marker edit of `kind` as an undoable step of `history` after the
// current frame (SceneHistory::recordAfterFrame); nothing when the newer and
// the older record are the same.
void recordUndoableMarkerChange(SceneHistory& history, UserDataSyncService& service, std::optional<std::string> newer,
                                std::optional<std::string> older, SceneChangeKind kind, std::string sid);

}  // namespace orvane::user_data
