#pragma once

#include "common/models/core/mesh_model.h"
#include "user_data/model_builder/core/model_scale.h"

namespace orvane::user_data {

// A copy of the mesh with every x and y coordinate multiplied by the
// horizontal factor and every z by the vertical one (by place in the flat
// vertex list); faces, lines and messages as they are.
common::MeshModel scaleMeshForPreview(const ModelScale& scale, const common::MeshModel& mesh);

// The scale after a scale gesture by `factor`: the factor is clamped so that
// no factor of the result leaves 0.01..100 (with `uniform` both factors
// change, else only the horizontal one); a factor that is not finite or not
// above 0 leaves the scale unchanged.
ModelScale adjustModelScale(const ModelScale& scale, bool uniform, double factor);

}  // namespace orvane::user_data
