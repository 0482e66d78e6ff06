/*
 * Captures a marker's model and later writes a rescaled copy into a marker, always starting from
 * the snapshot, so that factors of 2 and then 3 applied with one snapshot give 3 times the size
 * and not 6.
 */
#include "user_data/model_builder/core/marker_model_scale.h"

#include "common/models/core/model_script_port.h"

namespace orvane::user_data {

MarkerModelSnapshot markerModelSnapshot(const MarkerRecord& marker) {
  MarkerModelSnapshot snapshot{marker.model, marker.modelImported, std::nullopt};
  if (marker.model && marker.model->find_first_not_of(" \t\r\n\f\v") != std::string::npos) {
    common::MeshModel mesh = common::readModelText(*marker.model);
    if (!common::isMeshEmpty(mesh)) snapshot.mesh = std::move(mesh);
  }
  return snapshot;
}

bool applyModelScaleToMarker(const MarkerModelSnapshot& snapshot, MarkerRecord& marker, const ModelScale& scale) {
  if (!isModelScaleChanged(scale)) return true;
  if (!snapshot.modelText || !snapshot.mesh) return false;
  const double h = scale.horizontal;
  const double v = scale.vertical;
  std::optional<std::string> text;
  // An imported model is handled as OBJ even if its text looks like a script; an unset flag counts
  // as not imported.
  if (snapshot.imported.value_or(false) || !common::looksLikeObjExScript(*snapshot.modelText)) {
    text = rescaleObjModelText(*snapshot.modelText, h, h, v);
  } else {
    text = rescaleModelScript(*snapshot.modelText, h, h, v);
  }
  // The marker is first written after this check, which keeps a failed rescale from changing it.
  if (!text) return false;
  const common::ModelExtents extents = common::measureModelExtents(*snapshot.mesh);
  marker.model = std::move(*text);
  marker.width = extents.width * h;
  marker.depth = extents.depth * h;
  marker.height = extents.height * v;
  return true;
}

}  // namespace orvane::user_data
