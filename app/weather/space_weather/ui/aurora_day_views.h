#pragma once

#include <QPainter>
#include <QRectF>

#include "weather/space_weather/core/geomagnetic_day.h"

namespace orvane::weather {

// The aurora calendar's drawing of a day: the cell mark under the day number
// (the day's Kp slots as bars in their Kp colours, translucent for
// forecasts; nothing without a record).
void paintAuroraCellMark(QPainter& painter, const QRectF& box, const GeomagneticDay* day);

}  // namespace orvane::weather
