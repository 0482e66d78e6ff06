#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"

namespace orvane::map {

// The operations with which a sheet action moves a marker on the home map
// through the marker layer shown there: the layer lifts the marker, the
// caller feeds pointer steps, then commits or cancels.
class ExternalMarkerMoves {
 public:
  virtual ~ExternalMarkerMoves() = default;
  // Lifts the marker; false when it cannot be found or placed on screen.
  virtual QCoro::Task<bool> startExternalDrag(std::string markerId, common::GeoPoint position,
                                              bool keepSelectionMarker, bool moveCompanion) = 0;
  // The pointer moved by `delta` logical pixels.
  virtual void dragBy(common::PlanePoint delta) = 0;
  // Whether the attached 3D model moves with the marker.
  virtual void setMoveCompanion(bool moveCompanion) = 0;
  virtual QCoro::Task<> commitExternalDrag() = 0;
  virtual void cancelExternalDrag() = 0;
  // Brings the marker (or, without it, the fallback point) into view.
  virtual QCoro::Task<> ensureMarkerVisible(std::string markerId, common::GeoPoint fallbackPosition) = 0;
};

// Where a move reports to: the live position while the marker moves, and
// the final positions of the marker and its companion on commit.
struct ExternalMoveReports {
  std::function<void(common::GeoPoint position)> livePosition{};
  std::function<void(common::GeoPoint position, common::GeoPoint companionPosition)> finalPosition{};
};

// The layer that takes external moves now (the one on the shown home map),
// or null. UI loop.
ExternalMarkerMoves* registeredMarkerMoves();
void registerMarkerMoves(ExternalMarkerMoves* layer);
// Unregisters `layer` when it is the registered one.
void unregisterMarkerMoves(ExternalMarkerMoves* layer);
// The reports of the running move; the mover sets them before it starts one.
ExternalMoveReports& externalMoveReports();

}  // namespace orvane::map
