#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>

#include "camera/remote/core/camera_magnifier.h"

namespace orvane::camera {

class CameraConnectionManager;

// The live view's magnifier commands to the connected camera, each run
// quietly (a failure is logged): a new level, and a new magnified point
// (fractions of the frame, clamped), at the body's current level.
QCoro::Task<> askMagnifierLevel(CameraConnectionManager& manager, std::int64_t level);
QCoro::Task<> askMagnifierPosition(CameraConnectionManager& manager, NormalisedPoint point);

}  // namespace orvane::camera
