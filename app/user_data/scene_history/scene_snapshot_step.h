#pragma once

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "user_data/scene_history/scene_history.h"

namespace orvane::user_data {

// The apply action of a snapshot step of the history: while the history is
// attached to the home page, applies the snapshot (plan values) through the
// plan applier under a new plan generation and waits for it; otherwise does
// nothing.
QCoro::Task<> applySceneSnapshot(SceneHistory& history, nlohmann::json snapshot);

}  // namespace orvane::user_data
