#pragma once

#include <string_view>
#include <vector>

#include "common/models/core/mesh_model.h"

namespace orvane::user_data {

// The mesh a preview shows of a model text: a model script through the
// installed interpreter, other text as OBJ; an empty mesh for blank text.
common::MeshModel readPreviewMesh(std::string_view text);

// readPreviewMesh that also fills `faceLines` (cleared first) with the text
// line of each face of a model script; OBJ text leaves it empty.
common::MeshModel readPreviewMeshWithLines(std::string_view text, std::vector<int>& faceLines);

}  // namespace orvane::user_data
