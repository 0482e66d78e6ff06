/*
 * Draws one capture zone on the home map under a single owner id and remembers its circle, if it
 * has one, in a function-local static. showCaptureZone publishes a circle for an item with neither
 * geometry text nor model id; for other items it clears the zone, awaits the geometry port and
 * publishes the loaded shapes. moveCaptureCircle works from the remembered circle, so it does
 * nothing once the slot is emptied.
 */
#include "map/surface/capture_zone.h"

#include <cmath>
#include <exception>

#include "base/text_trim.h"
#include "map/state/home_map_items.h"
#include "map/surface/core/capture_zone_shapes.h"
#include "map/surface/home_map_selection.h"
#include "map/surface/ports.h"
#include "platform/core/log.h"

namespace orvane::map {
namespace {

std::optional<CaptureCircle>& circleSlot() {
  static std::optional<CaptureCircle> circle;
  return circle;
}

// Slot and overlay are set together, so the centre that moveCaptureCircle compares with is the one
// last drawn.
void publishCircle(const CaptureCircle& circle) {
  circleSlot() = circle;
  homeMapItems().setOverlayShapes(kCameraCaptureZoneOwner, {}, {circle.polygon});
}

}  // namespace

const std::optional<CaptureCircle>& currentCaptureCircle() { return circleSlot(); }

void forgetCaptureCircle() { circleSlot().reset(); }

void moveCaptureCircle(const std::string& ownerId, const common::GeoPoint& point) {
  const std::optional<CaptureCircle>& circle = circleSlot();
  // captureCirclePolygon stores the centre as labelPoint, so an equal point means there is nothing
  // to redraw.
  if (!circle || circle->ownerId != ownerId || circle->polygon.labelPoint == point) return;
  // A copy is needed because `circle` refers to the slot that publishCircle overwrites.
  CaptureCircle moved = *circle;
  moved.polygon = captureCirclePolygon(moved.shapePrefix, point, moved.radiusMetres, moved.polygon.strokeColour);
  publishCircle(moved);
}

// The strings and the callback are taken by value because the coroutine still uses them after the
// caller has moved on.
QCoro::Task<> showCaptureZone(int iconId, std::string geometryText, std::string ownerId, std::string modelId,
                              common::GeoPoint position, std::function<bool()> isStillSelected,
                              std::optional<double> width, std::string shapePrefix) {
  if (!isStillSelected()) co_return;
  const std::uint32_t colour = captureZoneColour(iconId);
  geometryText = std::string(base::trimmedText(geometryText));
  modelId = std::string(base::trimmedText(modelId));
  // A NaN, infinite, zero or negative width draws no circle. The width is a diameter: 500 gives a
  // radius of 250 metres.
  if (geometryText.empty() && modelId.empty() && width && std::isfinite(*width) && *width > 0) {
    const double radius = *width / 2;
    publishCircle(CaptureCircle{ownerId, shapePrefix, captureCirclePolygon(shapePrefix, position, radius, colour), radius});
  } else {
    // Geometry will replace the zone; an item with neither leaves none.
    clearCameraCaptureZone();
  }
  const auto& load = captureGeometryPort.get().loadCaptureGeometry;
  // Items drawn as a circle end here, as does every item when the port has no loader.
  if (!load || (geometryText.empty() && modelId.empty())) co_return;
  std::optional<CaptureGeometry> geometry;
  try {
    // Made apart from the co_await: GCC 12 destroys a temporary of a
    // co_await expression twice when the await throws.
    QCoro::Task<std::optional<CaptureGeometry>> loading = load(geometryText, modelId);
    geometry = co_await std::move(loading);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[home_map_markers] Failed to load selected marker capture geometry: ") +
                      error.what());
    co_return;
  }
  // The selection may have changed during the load; without asking again, late geometry would
  // cover the zone of the newly selected item.
  if (!geometry || !isStillSelected()) co_return;
  // A circle left in the slot would let a later moveCaptureCircle publish it over the geometry.
  forgetCaptureCircle();
  CaptureZoneShapes shapes = captureGeometryShapes(shapePrefix, *geometry, colour);
  homeMapItems().setOverlayShapes(kCameraCaptureZoneOwner, std::move(shapes.polylines),
                                                 std::move(shapes.polygons));
}

}  // namespace orvane::map
