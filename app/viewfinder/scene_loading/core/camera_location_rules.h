#pragma once

#include <functional>
#include <optional>

#include "common/geo/geo_point.h"
#include "viewfinder/scene_loading/core/default_cities.h"

namespace orvane::viewfinder {

// The point when it is a valid latitude/longitude, else none.
std::optional<common::GeoPoint> validPointOrNothing(const std::optional<common::GeoPoint>& point);

// Valid and not near null island: a point with both |latitude| and
// |longitude| below 1 degree counts as unset.
bool isUsablePlace(const std::optional<common::GeoPoint>& point);

// What the page knows of where its camera stands.
struct CameraLocationInputs {
  // The point followed during a camera-pin drag; none while no drag is followed.
  std::optional<common::GeoPoint> dragCameraPoint;
  bool aerialMode = false;
  // The home map's camera pin (the aerial flight moves it).
  std::optional<common::GeoPoint> cameraPin;
  // The page's own camera point.
  std::optional<common::GeoPoint> cameraPoint;
  // The street view is the background and is ready, and the panorama's own
  // location when known.
  bool streetViewShown = false;
  std::optional<common::GeoPoint> streetViewPlace;
};

// The camera location: the followed drag point, else in the aerial mode the
// camera pin or the page's point, else the street-view panorama's place or
// the page's point; a choice that is not a valid point gives way to
// `sceneLocation`.
std::optional<common::GeoPoint> chooseCameraLocation(
    const CameraLocationInputs& inputs, const std::function<std::optional<common::GeoPoint>()>& sceneLocation);

// The camera pin when valid, else `fallback`.
std::optional<common::GeoPoint> sceneLocationOf(const std::optional<common::GeoPoint>& cameraPin,
                                                const std::function<std::optional<common::GeoPoint>()>& fallback);

// None without the home map's camera target; else the first usable of that
// target and the location service's point, else `defaultPlace`.
std::optional<common::GeoPoint> fallbackLocationOf(const std::optional<common::GeoPoint>& mapTarget,
                                                   const std::optional<common::GeoPoint>& locationServicePoint,
                                                   const std::function<common::GeoPoint()>& defaultPlace);

// The default place: Beijing for a device in mainland China, else the city.
common::GeoPoint defaultPlaceOf(bool mainlandChina, const DefaultCity& city);

}  // namespace orvane::viewfinder
