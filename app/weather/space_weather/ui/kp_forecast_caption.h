#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QWidget;

namespace orvane::weather {

// Draws a caption of the geomagnetic forecast chart between x0 and x1 at the
// top (y = 1): the text in `labelColour` at 0.85 opacity, 0.72 × the base
// text size, weight 600, centred between them and kept inside; nothing when
// the span is under 16 px or too narrow for the text. Returns whether it drew.
bool paintKpForecastCaption(QPainter& painter, const QString& text, double x0, double x1, double baseTextSize,
                            const QColor& labelColour, const QWidget* context);

}  // namespace orvane::weather
