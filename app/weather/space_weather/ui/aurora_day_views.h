#pragma once

#include <QPainter>
#include <QRectF>
#include <QWidget>
#include <optional>

#include "weather/space_weather/core/geomagnetic_day.h"

namespace orvane::weather {

// The aurora calendar's drawing of a day: the cell mark under the day number
// (the day's Kp slots as bars in their Kp colours, translucent for
// forecasts; nothing without a record).
void paintAuroraCellMark(QPainter& painter, const QRectF& box, const GeomagneticDay* day);

// The selected day's details: the Kp bars, the highest Kp, the daily Ap, the
// sunspot number and the source; without a record "No data" and, when known,
// the archive's year range.
QWidget* buildAuroraDayDetails(QWidget* parent, const GeomagneticDay* day,
                               const std::optional<KpArchiveYears>& archiveYears);

}  // namespace orvane::weather
