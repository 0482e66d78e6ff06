#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// The width circle of the capture zone on the map: the item that owns it
// ("um_" + marker id, "pm_" + plan id), its shape prefix, the drawn polygon
// and its radius.
struct CaptureCircle {
  std::string ownerId;
  std::string shapePrefix;
  MapPolygon polygon;
  double radiusMetres = 0;
};

// The circle shown, or none while the zone shows geometry or nothing. UI loop.
const std::optional<CaptureCircle>& currentCaptureCircle();
// Forgets the circle (the zone's shapes stay until their owner is removed).
void forgetCaptureCircle();

// Redraws the circle around `point` when `ownerId` owns it and the point
// moved: same ids, radius and colours, published again under the zone's owner.
void moveCaptureCircle(const std::string& ownerId, const common::GeoPoint& point);

// Outlines on the home map what the selected marker or plan is meant to
// capture, in the colour of its icon id: its geometry (`geometryText`, else
// the backend model `modelId`, loaded through the capture geometry port),
// else a circle of `width` metres around `position`. The circle is drawn at
// once; the geometry replaces it when it arrives and the item is still
// selected. Loading failures are logged; the circle then stays.
// `ownerId` is "um_" or "pm_" + id, `shapePrefix` "lm_" or "pm_" + id.
QCoro::Task<> showCaptureZone(int iconId, std::string geometryText, std::string ownerId, std::string modelId,
                              common::GeoPoint position, std::function<bool()> isStillSelected,
                              std::optional<double> width, std::string shapePrefix);

}  // namespace orvane::map
