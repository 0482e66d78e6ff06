#include "common/widgets/device/ink_row_head.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace orvane::common::inline widgets {

InkRowHead::InkRowHead(std::function<void()> onUse, double radius, QWidget* parent)
    : InkButton(std::move(onUse), {}, parent), radius_(radius) {
  setCursor(Qt::PointingHandCursor);
}

QSize InkRowHead::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(); }

QSize InkRowHead::minimumSizeHint() const { return layout() ? layout()->minimumSize() : QSize(); }

bool InkRowHead::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }

int InkRowHead::heightForWidth(int width) const { return layout() ? layout()->totalHeightForWidth(width) : -1; }

void InkRowHead::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), radius_, radius_);
  paintInk(painter, shape);
}

}  // namespace orvane::common::inline widgets
