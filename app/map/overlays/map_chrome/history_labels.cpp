/*
 * Passes the lookup on to user_data, so the map keeps no key list of its own.
 */
#include "map/overlays/map_chrome/history_labels.h"

#include "user_data/scene_history/scene_history_actions.h"

namespace orvane::map {

std::string_view historyLabelKey(user_data::SceneChangeKind kind) { return user_data::sceneChangeLabelKey(kind); }

}  // namespace orvane::map
