/*
 * Stacks a label over a value and paints a frame behind them. The constructor gives both strings
 * to child texts once, and paintEvent() draws only the box, since Qt paints children after their
 * parent.
 */
#include "planning/deep_sky/ui/fact_box.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/widgets/controls/themed_text.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

FactBox::FactBox(QString label, QString value, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), value_(std::move(value)) {
  setObjectName("factBox");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(9, 7, 9, 7);
  column->setSpacing(2);
  auto* labelText = new common::ThemedText(
      label_, {.sizeFactor = 0.6, .color = [](const ThemeColors& c) { return c.dimText; }}, this);
  labelText->setObjectName("factLabel");
  auto* valueText = new common::ThemedText(value_, {.sizeFactor = 0.85, .weight = 700}, this);
  valueText->setObjectName("factValue");
  column->addWidget(labelText);
  column->addWidget(valueText);
  Theme::repaintOnChange(this);
}

void FactBox::paintEvent(QPaintEvent*) {
  const ThemeColors& colours = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(colours.surfaceAlt);
  // The half-unit inset keeps the whole 1-unit stroke inside the widget: at a width of 100 the
  // outline runs from 0.5 to 99.5 and the pen covers 0 to 100.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

}  // namespace orvane::planning
