#pragma once

#include <vector>

#include "viewfinder/scene/scene_meshes.h"
#include "viewfinder/sky/core/view_projection.h"

class QPainter;

namespace orvane::viewfinder {

// Strokes each polyline `width` px wide with round caps and joins; a run of
// points the projection cannot show breaks the line there.
void drawScenePolylines(QPainter& painter, const ViewProjection& projection, const std::vector<ScenePolyline>& lines,
                        double width);

}  // namespace orvane::viewfinder
