#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include "viewfinder/overlays/core/sky_label_anchor.h"

class QPainter;
class QWidget;

namespace orvane::viewfinder {

// The default font size of a sky label before the user's text scale, px.
inline constexpr double kSkyLabelFontSize = 12;

// Draws a short label of the sky overlays at `point` (nothing while a
// panorama capture is in progress): the font size scaled
// by the text scale of `context`, the text laid out left to right in
// `colour`, placed beside the point as skyLabelOrigin says.
void drawSkyLabel(QPainter& painter, const QWidget* context, const QString& text, SkyLabelAnchor anchor,
                  const QColor& colour, QPointF point, double fontSize = kSkyLabelFontSize);

}  // namespace orvane::viewfinder
