#include "user_data/scene_history/scene_history.h"

#include <utility>

namespace orvane::user_data {

void SceneHistory::push(SceneChange change) {
  undoEntries.push_back(std::move(change));
  if (undoEntries.size() > kMaxUndoEntries) undoEntries.erase(undoEntries.begin());
  redoEntries.clear();
  notifyChanged();
}

SceneHistory& sceneHistory() {
  static SceneHistory history;
  return history;
}

}  // namespace orvane::user_data
