#pragma once

class QWidget;

namespace orvane::platform::ui {

// Fades `widget` (with its children) to `opacity`, 0 to 1, through an opacity
// effect made on the first call. The effect is enabled only below full
// opacity: an enabled effect at full opacity draws the widget with the
// window's painter, and a faded effect further down then begins a second
// painter on the same device, which paints nothing of that part.
void setFadeOpacity(QWidget* widget, double opacity);

}  // namespace orvane::platform::ui
