#include "planning/deep_sky/ui/fact_box.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/widgets/controls/themed_text.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

FactBox::FactBox(QString label, QString value, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), value_(std::move(value)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(9, 7, 9, 7);
  column->setSpacing(2);
  column->addWidget(new common::ThemedText(
      label_, {.sizeFactor = 0.6, .color = [](const platform::ui::ThemeColors& colors) { return colors.dimText; }}));
  column->addWidget(new common::ThemedText(value_, {.sizeFactor = 0.85, .weight = 700}));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
}

void FactBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

}  // namespace orvane::planning
