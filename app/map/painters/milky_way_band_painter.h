#pragma once

#include <QPointF>
#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace orvane::map {

// Paints the Milky Way band as discs along the galactic equator. `samples`
// holds (azimuth, altitude) pairs, the first at the galactic centre and the
// rest at even steps of galactic longitude. `project` gives a sample's screen
// point (none skips it) and `keep` whether to draw there. A disc blends from
// the palette's milkyWayCore to milkyWay, and shrinks from 16 to 4 px, over
// galactic longitudes 0..50 and 0..−30; `alpha` is clamped to 0..255.
// Returns the centre of the largest disc drawn.
std::optional<QPointF> paintMilkyWayBand(QPainter& painter, const std::vector<double>& samples, int alpha,
                                         const std::function<std::optional<QPointF>(double altitude, double azimuth)>& project,
                                         const std::function<bool(QPointF)>& keep);

}  // namespace orvane::map
