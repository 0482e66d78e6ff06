#pragma once

#include <QRectF>

class QPainter;

namespace orvane::viewfinder {

// Lays the exposure preview's veil over `view`: white for an exposure
// brighter than the reference, black for a darker one, at the strength of
// exposureVeil; nothing near the reference.
void paintExposureVeil(QPainter& painter, const QRectF& view, double relativeEv);

}  // namespace orvane::viewfinder
