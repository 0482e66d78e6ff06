#pragma once

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// The ground under the camera pin minus the ground under the scene pin
// (metres), for the measure tool; none while a pin or a ground is missing.
platform::ValueNotifier<std::optional<double>>& cameraSceneGroundDelta();

// Where a pin's ground comes from when it has no elevation of its own.
using GroundLookup = std::function<QCoro::Task<std::optional<double>>(common::GeoPoint point)>;

// Recomputes the delta: each ground is the pin's own (cameraGroundElevation,
// sceneGroundElevation), else the lookup at the pin; a refresh that a newer
// one overtook publishes nothing.
QCoro::Task<> refreshCameraSceneGroundDelta(GroundLookup lookup);

// Refreshes now and whenever either pin, the camera's ground or the scene's
// ground changes, with the application's elevation lookup. Once per process.
void startCameraSceneGroundDelta();

}  // namespace orvane::map
