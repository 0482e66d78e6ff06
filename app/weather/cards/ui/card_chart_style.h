#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace orvane::weather {

// The font of the card charts' texts: the application font family (the
// theme's family where the application sets none) at `pixelSize`, untouched
// by the user's text scale.
QFont cardChartFont(double pixelSize, int weight, const QWidget* context);

// The charts' grid line colour: the theme's border colour at 35 % opacity.
QColor cardGridColour(const QWidget* context);

}  // namespace orvane::weather
