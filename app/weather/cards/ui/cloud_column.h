#pragma once

#include <QRectF>

class QPainter;

namespace orvane::weather {

// The cloud layers of one forecast hour in a column of a sky strip: high
// cloud in the top third, mid cloud in the middle and low cloud in the bottom
// third, each a soft white band whose opacity follows its cover (percent),
// over a faint veil of the total cover. A cover of 0 (or NaN) draws nothing.
void drawCloudColumn(QPainter& painter, double high, double low, double mid, const QRectF& rect, double total);

}  // namespace orvane::weather
