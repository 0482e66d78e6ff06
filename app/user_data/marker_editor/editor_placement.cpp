/*
 * Gathers the open marker's placement into one snapshot, with a missing base height read as 0.
 */
#include "user_data/marker_editor/editor_placement.h"

namespace orvane::user_data {

MarkerPlacementSnapshot currentPlacement(const MarkerEditorState& state) {
  const MarkerRecord& record = state.record();
  return {record.position, record.bottomHeight.value_or(0), record.fromSeaLevel, record.modelRotate,
          state.modelWidth(), state.modelHeight()};
}

}  // namespace orvane::user_data
