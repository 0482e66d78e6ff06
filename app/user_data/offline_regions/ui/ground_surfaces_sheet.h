#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <optional>

#include "common/geo/geo_point.h"
#include "user_data/threed_tiles/core/ground_surface_rows.h"

namespace orvane::user_data {

// Shows the ground surfaces list of the point in a bottom sheet over
// `context`; the row the user picks, or none when the sheet is dismissed.
// `groundHeight` is the elevation model's ground at the point (metres).
QCoro::Task<std::optional<GroundSurfaceRow>> pickGroundSurface(const QWidget* context, common::GeoPoint point,
                                                               double groundHeight);

}  // namespace orvane::user_data
