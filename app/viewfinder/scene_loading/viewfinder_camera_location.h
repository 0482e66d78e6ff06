#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "viewfinder/scene_loading/core/camera_location_rules.h"
#include "viewfinder/scene_loading/core/default_cities.h"

namespace orvane::viewfinder {

// Where the viewfinder stands, from what the app knows. UI thread.

// The device's default city: that of its time zone (asked once per run), else
// that of its first preferred locale.
DefaultCity defaultCity();

// The default place when no position is known: (39.9042, 116.4074) on a
// device in mainland China, else the default city's centre.
common::GeoPoint deviceLatLngOrDemo();

// None while the home map has no attached view; else its camera target or the
// location service's point, the first of them that is usable, else the
// default place.
std::optional<common::GeoPoint> fallbackLocation();

// The camera pin when it is a valid point, else the fallback location.
std::optional<common::GeoPoint> sceneLocation();

// The camera location of a page (`cameraPin` is taken from the home map):
// see chooseCameraLocation, with sceneLocation as the last resort.
std::optional<common::GeoPoint> viewfinderCameraLocation(CameraLocationInputs page);

}  // namespace orvane::viewfinder
