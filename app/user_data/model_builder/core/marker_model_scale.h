#pragma once

#include <optional>
#include <string>

#include "common/models/core/mesh_model.h"
#include "user_data/markers/core/marker_record.h"
#include "user_data/model_builder/core/model_scale.h"

namespace orvane::user_data {

// A marker's model as it was before an edit: its text, whether it is an
// imported OBJ, and its mesh (set only for a non-blank text whose mesh has
// faces or line segments; millimetres).
struct MarkerModelSnapshot {
  std::optional<std::string> modelText;
  std::optional<bool> imported;
  std::optional<common::MeshModel> mesh;
};
MarkerModelSnapshot markerModelSnapshot(const MarkerRecord& marker);

// Rescales the snapshot's model into the marker: its model text scaled by
// (h, h, v) and its width, depth and height from the snapshot mesh's extents
// times the factors. True also when nothing needed scaling; false when the
// model could not be rescaled, and the marker is then left as it was.
bool applyModelScaleToMarker(const MarkerModelSnapshot& snapshot, MarkerRecord& marker, const ModelScale& scale);

}  // namespace orvane::user_data
