#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"
#include "map/overlays/core/map_marker.h"
#include "map/overlays/markers/core/marker_box.h"

namespace orvane::map {

// Great-circle distance (metres) and initial bearing (degrees) on the sphere
// of radius 6,371,009 m, and the point reached from `from` along `bearing`.
double sphereDistance(const common::GeoPoint& a, const common::GeoPoint& b);
double sphereInitialBearing(const common::GeoPoint& a, const common::GeoPoint& b);
common::GeoPoint sphereDestination(const common::GeoPoint& from, double distanceMetres, double bearingDegrees);

// "um_" + a user marker id: the id of the user marker, else none.
std::optional<std::string> userMarkerIdOf(std::string_view markerId);

// A quick zoom about a marker: the camera's zoom and target when it began,
// as the marker's point with distance and bearing to the target.
struct QuickZoomGeometry {
  double startZoom = 0;
  common::GeoPoint markerPosition{};
  double distance = 0;  // metres, marker to camera target
  double bearing = 0;   // degrees, marker to camera target
};
struct QuickZoomCamera {
  double zoom = 0;
  common::GeoPoint target{};
};
QuickZoomGeometry makeQuickZoomGeometry(double startZoom, const common::GeoPoint& markerPosition,
                                        const common::GeoPoint& cameraTarget);
// The camera for a vertical movement of `accumulated` pixels in a view
// `viewHeight` high (800 when unknown): nothing within the 5-pixel dead zone;
// one twelfth of the height down zooms out one level, within [3, 21], and the
// target moves so that the marker keeps its screen point.
std::optional<QuickZoomCamera> quickZoomCamera(const QuickZoomGeometry& zoom, double accumulated, double viewHeight);

// One point a dragged pin may snap to.
struct SnapCandidate {
  std::string id;
  std::string label;
  common::GeoPoint position{};
  std::optional<common::PlanePoint> screenPoint{};
};
// Snap distances, logical pixels: to catch a target, and to keep one caught.
inline constexpr double kSnapThreshold = 9;
inline constexpr double kSnapHoldThreshold = 13;
// The candidate nearest to `pointer` (an earlier one wins ties) when it lies
// within `threshold`; candidates without a screen point are skipped.
std::optional<SnapCandidate> nearestSnapCandidate(const std::vector<SnapCandidate>& candidates,
                                                  common::PlanePoint pointer, double threshold);

// The layer size used while it has none.
inline constexpr double kFallbackLayerWidth = 400;
inline constexpr double kFallbackLayerHeight = 800;

// The part of a `width` x `height` layer in which an external move keeps its
// marker: 52 from the sides, 96 from the top and 52 above the bottom
// obstruction, which is ignored when it would leave less than 156.
MarkerScreenBox externalDragSafeRect(double width, double height, double bottomObstruction);
// Whether the marker's box at `point` overlaps the layer.
bool markerOverlapsView(const MapMarker& marker, const std::optional<common::PlanePoint>& point, double width,
                        double height);
// Whether the point lies in the layer (left and top inclusive).
bool pointInView(const std::optional<common::PlanePoint>& point, double width, double height);

// Where an external move puts its marker for a pointer step to `aimed`: held
// inside `safe` once the pointer was inside it or when the marker would leave
// the view, else where aimed. The rest of the step pans the map.
struct ExternalDragStep {
  common::PlanePoint point{};
  common::PlanePoint pan{};  // aimed - point
};
ExternalDragStep externalDragStep(const MapMarker& marker, common::PlanePoint pointerPoint, common::PlanePoint aimed,
                                  const MarkerScreenBox& safe, double width, double height);

}  // namespace orvane::map
