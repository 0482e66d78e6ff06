#pragma once

#include <QSizeF>
#include <functional>

#include "viewfinder/overlays/core/lens_projection_state.h"

class QPainter;
class QWidget;

namespace orvane::viewfinder {

class PeakCatalogue;

// Labels the named peaks of the catalogue around the observer (degrees; eye
// `eyeHeight` m above sea level) on the viewfinder's overlay canvas: the
// ranked candidates within 80 km, each a small triangle at its direction
// with its name and elevation, and the data's credit line at the bottom
// left. While the regions of the place are not loaded it draws nothing,
// starts their loads and calls `repaint` once they are in. Returns how many
// peaks it labelled.
int paintCataloguePeakLabels(QPainter& painter, const QWidget* view, QSizeF viewSize, const LensProjectionState& state,
                             double latitude, double longitude, double eyeHeight, std::function<void()> repaint,
                             PeakCatalogue& catalogue);

}  // namespace orvane::viewfinder
