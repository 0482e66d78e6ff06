#pragma once

#include <QSizeF>
#include <string_view>

#include "viewfinder/overlays/core/lens_projection_state.h"
#include "viewfinder/overlays/core/meteor_radiant_labels.h"

class QPainter;
class QWidget;

namespace orvane::viewfinder {

// Marks the radiants of the meteor showers that `mode` selects on the
// viewfinder's overlay canvas of `viewSize`: the fullest meteor pictogram at
// each radiant above the horizon and near the view, with the shower's name in
// `language` below it, in a warm yellow. The pictogram's size is the view's
// base text size scaled by the text scale above `view`.
void paintMeteorRadiants(QPainter& painter, const QWidget* view, QSizeF viewSize, const LensProjectionState& state,
                         MeteorOverlayMode mode, std::string_view language);

}  // namespace orvane::viewfinder
