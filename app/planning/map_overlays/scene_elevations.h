#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>

#include "common/geo/geo_point.h"

namespace orvane::planning {

// What a newly placed scene pin takes from saved camera elevations and
// structure markers. Each step drops its result when the scene generation
// changed or the scene pin left `point` meanwhile.

// The scene's ground from a saved value: the user's explicit flag cleared,
// the value published and stored.
void setSceneGroundFromSaved(double metres);

// The nearest structure marker within its radius of the scene (the user's
// within 80 m and the shared ones of the 80 m box) sets the scene height
// (clamped to 0..10000 m, announced for a height above 0) and, through its
// base, the scene ground: a base above sea level directly, a base above the
// ground plus the terrain elevation at the marker.
QCoro::Task<> sceneHeightFromMarkers(int generation, common::GeoPoint point, QPointer<const QWidget> view);

// Runs sceneHeightFromMarkers, and meanwhile looks up the nearest saved
// camera elevation covering the point once the store is in step with the
// user data; a saved one, applied after the marker step, overrides the
// ground (and the height when it has one). None found clears the scene's
// applied elevation.
QCoro::Task<> applySceneElevations(int generation, common::GeoPoint point, QPointer<const QWidget> view);

}  // namespace orvane::planning
