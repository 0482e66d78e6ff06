#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

#include "planning/alignment/alignment_state.h"

namespace orvane::planning {

// A tapped hit: the camera pin moves to the hit's spot (its ground the hit's
// terrain elevation, its height `cameraHeightAboveSurface` over a surface of
// `searchSurfaceHeight` metres), the planning time becomes the hit's time,
// and the camera turns so that the scene keeps its place in the frame, or,
// when it was out of view, looks at the scene at the body's altitude.
QCoro::Task<> applyAlignmentHit(AlignmentHit hit, std::optional<double> demElevation,
                                double cameraHeightAboveSurface, double searchSurfaceHeight);

}  // namespace orvane::planning
