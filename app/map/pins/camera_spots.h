#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_coverage.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// The reading the user last picked in the elevation sources popup, or none.
platform::ValueNotifier<std::optional<common::ElevationReading>>& chosenElevationReading();

// Publishes and stores "PREF_HOME_MAP_CAMERA_FLATTEN_BELOW_GROUND": an
// explicit ground below the terrain flattens the higher terrain around it.
void setFlattenCameraBelowGround(bool flatten);

// Deletes the remembered spots whose circle holds the point from the store
// and, while signed in, their user-data items.
QCoro::Task<> deleteCameraElevationOverridesAt(common::GeoPoint point);

// Forgets the saved spot applied to the camera pin and deletes the spots
// covering the pin from the store and from the user data.
QCoro::Task<> resetCameraElevationOverride();

// Remembers `elevationM` as the ground of the camera's spot: a new camera
// elevation generation, the ground set (not as the user's explicit value)
// and, with a camera pin, the spot of `radiusM` with the camera height and
// the current surface height saved (store and user data) and made the
// applied spot. Without a pin no spot applies; without a store the applied
// spot is kept in memory only.
QCoro::Task<> saveCameraElevationHere(double elevationM, double cameraHeightM, double radiusM);

}  // namespace orvane::map
