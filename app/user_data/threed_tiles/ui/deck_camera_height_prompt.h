#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>

#include "common/geo/geo_point.h"
#include "common/terrain/core/three_d_tiles_surface_report.h"

namespace orvane::user_data {

// The camera height that puts the eye on a deck found by the 3D tiles: the
// deck's height above the ground plus the standing eye height (the camera
// height when it lies in 0 < h <= 3, else 1.5 m), less what the camera pin's
// elevation source already adds above the ground.
double suggestedDeckCameraHeight(double structureHeight);

// Offers, as a snack bar on the home page (`home`) for 10 s, to lift the
// camera onto the deck, roof or upper level the 3D tiles found at `point`
// (`ground` classified with `groundHeight`), unless the camera height is
// already within 1 m of the suggestion or the offer was made within 5 m of
// the point; "Yes" sets the suggested height (0..1000 m, the deck as the
// surface) while the camera pin still stands at the point.
QCoro::Task<> suggestDeckCameraHeight(const QWidget* home, common::GeoPoint point, common::ThreeDTilesGround ground,
                                      double groundHeight);

}  // namespace orvane::user_data
