#pragma once

#include "user_data/marker_editor/marker_editor_state.h"
#include "user_data/marker_editor/marker_placement_preview.h"

namespace orvane::user_data {

// The placement of the marker open in the editor: its position, base, height
// reference and rotation, and the model's width and height (the mesh's x and
// z extents when it has one, else the marker's own).
MarkerPlacementSnapshot currentPlacement(const MarkerEditorState& state);

}  // namespace orvane::user_data
