#pragma once

#include <string_view>

#include "user_data/scene_history/scene_history.h"

namespace orvane::map {

// The message key that labels a step of the planning history.
std::string_view historyLabelKey(user_data::SceneChangeKind kind);

}  // namespace orvane::map
