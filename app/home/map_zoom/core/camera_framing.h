#pragma once

#include <optional>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"
#include "map/surface/core/surface_rect.h"

namespace orvane::home {

// Fitting the camera pin and the scene pin into the part of the home map
// that the floating controls and the bottom messages leave free. Positions
// are Web Mercator fractions (0..1) with 256-unit tiles.

// A fifth of the window's shorter side on the left, top and right; at the
// bottom that plus part of the map's bottom reserve (the panel over it).
map::SurfaceInsets framingInsets(common::PlanePoint size, double bottomReserve);

// The zoom (0..21) at which the box between two corners fits the free area.
double fitZoomForBox(common::PlanePoint southWest, common::PlanePoint northEast, const map::SurfaceInsets& insets,
                     common::PlanePoint size);

// The camera target that puts `point` in the middle of the free area rather
// than the middle of the window at `zoom`.
common::GeoPoint centerForInsets(common::PlanePoint point, const map::SurfaceInsets& insets, common::PlanePoint size,
                                 double zoom);

// The zoom a single point is focused at: the map's zoom, but at least 15.
double focusZoom(std::optional<double> currentZoom);

// Where framing the pins moves the camera: to `target` at `zoom`, or, for a
// single point (`zoom` none), to that point at focusZoom.
struct FramingMove {
  common::GeoPoint target{};
  std::optional<double> zoom{};
  friend bool operator==(const FramingMove&, const FramingMove&) = default;
};

// The move that frames both pins; a lone pin (or, without pins, the camera
// target) is focused, and so is the camera pin when the pins lie 800 km or
// more apart. None when there is nothing to frame.
std::optional<FramingMove> framePins(std::optional<common::GeoPoint> cameraPin,
                                     std::optional<common::GeoPoint> scenePin,
                                     std::optional<common::GeoPoint> cameraTarget, common::PlanePoint size,
                                     double bottomReserve);

}  // namespace orvane::home
