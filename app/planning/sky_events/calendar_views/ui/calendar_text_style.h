#pragma once

#include <QFont>

class QWidget;

namespace orvane::planning {

// The font of the calendar's controls: "Nunito" (the platform's default font
// on OpenHarmony) at `factor` × the base font size of the view's theme, after
// the user's text scale, with a CSS-style weight.
QFont calendarFont(const QWidget* view, double factor, int weight = 400);
// The same for a size given in logical pixels at the design base size of 14.
QFont calendarFontPx(const QWidget* view, double pixels, int weight = 400);

}  // namespace orvane::planning
