#pragma once

#include <QColor>
#include <QImage>
#include <optional>

#include "common/models/core/mesh_model.h"

namespace orvane::common::inline models {

// The mesh seen obliquely from the south-east and above, fitted into a
// transparent square of `pixels`: faces filled in `colour`, shaded by how
// they face the light and drawn far to near; line segments in `colour`.
// Wire edges are outlined for small meshes (fewer than 601 triangles), where
// they stay readable. None for a size below 1 or a mesh without extent.
std::optional<QImage> renderModelThumbnail(const MeshModel& mesh, int pixels, QColor colour);

}  // namespace orvane::common::models
