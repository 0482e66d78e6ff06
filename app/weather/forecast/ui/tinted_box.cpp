/*
 * Paints a bordered box over the widget's whole area, calling the two stored functions for its
 * colours at each paint, so the repaint registered in the constructor is enough to recolour it.
 */
#include "weather/forecast/ui/tinted_box.h"

#include <QPainter>

#include "common/widgets/controls/box_decoration.h"

namespace orvane::weather {

TintedBox::TintedBox(ColorOf fill, ColorOf border, double radius, QWidget* parent)
    : QWidget(parent), fill_(std::move(fill)), border_(std::move(border)), radius_(radius) {
  platform::ui::Theme::repaintOnChange(this);
}

void TintedBox::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  common::paintBorderedBox(painter, rect(), fill_(colors), border_(colors), radius_);
}

}  // namespace orvane::weather
