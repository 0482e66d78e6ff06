#pragma once

#include <qcoro/qcorotask.h>

#include <string_view>

#include "user_data/scene_history/scene_history.h"

class QWidget;

namespace orvane::user_data {

// The message key that labels a step of the kind ("hist_lbl_...").
std::string_view sceneChangeLabelKey(SceneChangeKind kind);

// The snapshot the home page attaches as the capture function: the plan JSON
// of the live state for a fresh record titled "history".
SceneSnapshot currentSceneSnapshot();

// The user's undo or redo (buttons, shortcuts, the Edit menu): takes back or
// forward the newest step of `history` and, when one was taken and the view
// is still shown, says "Undone: " or "Redone: " and its label.
QCoro::Task<> undoOrRedoWithMessage(QWidget* context, bool undo, SceneHistory& history = sceneHistory());

}  // namespace orvane::user_data
