#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::home {

// The apparent elevation angle (degrees) of the highest terrain seen from
// `point` toward `bearingDegrees` (clockwise from north) out to
// `maxDistanceMetres`, the eye `eyeHeight` metres above the ground, from the
// 90 m elevation cells of the box around the point and the far point
// (widened by 0.02°). None when no horizon is known: no elevation loader, a
// failed load (logged), unknown ground at either end, or a distance under 90 m.
// Never fails.
QCoro::Task<std::optional<double>> terrainHorizonToward(common::GeoPoint point, double eyeHeight,
                                                        double bearingDegrees, double maxDistanceMetres = 60'000);

}  // namespace orvane::home
