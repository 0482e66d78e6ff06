#pragma once

#include <QImage>
#include <QPainter>
#include <functional>

#include "viewfinder/overlays/core/sky_dome_projection.h"

namespace orvane::viewfinder {

// Draws `draw` into a transparent layer over the square of side 2.1 × the
// dome radius around the dome's centre (canvas coordinates), blurs the layer
// by a Gaussian of `sigma` px and composes it onto the canvas in `mode`.
// What falls outside the square is cut off, as a compositing layer would.
void paintBlurredSkyLayer(QPainter& painter, const SkyDomeFrame& dome, double sigma,
                          QPainter::CompositionMode mode, const std::function<void(QPainter& layer)>& draw);

}  // namespace orvane::viewfinder
