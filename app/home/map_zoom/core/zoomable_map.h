#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"

namespace orvane::home {

// The home map as the rail's zoom step sees it: the camera, the engine's zoom
// limits and the point the user is working on.
class ZoomableMap {
 public:
  virtual ~ZoomableMap() = default;

  // The camera's zoom, or none before the map has a camera.
  virtual std::optional<double> currentCameraZoom() const = 0;
  // The camera's centre, or none before the map has a camera.
  virtual std::optional<common::GeoPoint> currentCameraTarget() const = 0;
  // The zoom brought into the limits of the map engine in use.
  virtual double clampZoomForEngine(double zoom) const = 0;
  // The selected pin, else the selected target point, else the camera pin, else
  // the scene pin, as a Web Mercator fraction; none without any of them.
  virtual std::optional<common::PlanePoint> focusCandidate() const = 0;
  // Width and height of the visible map area (logical pixels).
  virtual common::PlanePoint viewSize() const = 0;

  // Whether the map view zooms about a point by itself.
  virtual bool engineZoomsAboutPoint() const = 0;
  // Zooms the map view about `point` (about its centre for none).
  virtual void zoomAroundPoint(std::optional<common::GeoPoint> point, bool animate, double zoom) = 0;
  // Sets the zoom, keeping the centre.
  virtual void setCameraZoom(double zoom, bool animate) = 0;
  // Moves the camera to `zoom` and `target` (the current centre for none).
  virtual void moveCamera(double zoom, std::optional<common::GeoPoint> target, bool animate) = 0;
};

}  // namespace orvane::home
