#include "common/widgets/controls/tinted_badge.h"

#include <algorithm>

#include "common/widgets/controls/box_decoration.h"

namespace orvane::common::inline widgets {

namespace {
// What the child asks for: its hint, or its fixed or current size when it has none.
QSize wantedSize(const QWidget& child) {
  const QSize hint = child.sizeHint();
  if (hint.isValid()) return hint.expandedTo(child.minimumSize());
  return child.minimumSize().isEmpty() ? child.size() : child.minimumSize();
}
}  // namespace

TintedBadge::TintedBadge(QColor color, QWidget* child, QWidget* parent)
    : QWidget(parent), color_(std::move(color)), child_(child) {
  setObjectName("tintedBadge");
  if (child_) child_->setParent(this);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  resize(sizeHint());
  placeChild();
}

QSize TintedBadge::sizeHint() const {
  const int inner = child_ ? wantedSize(*child_).width() : 0;
  return QSize(inner + 2 * kPadding, kHeight);
}

void TintedBadge::paintFrame(QPainter& painter, const QRectF& box, const QColor& color) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(withOpacity(color, 0.55), 1));
  painter.setBrush(withOpacity(color, 0.16));
  // The 1 px border is drawn inside the box.
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kHeight / 2.0, kHeight / 2.0);
  painter.restore();
}

void TintedBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintFrame(painter, QRectF(rect()), color_);
}

void TintedBadge::resizeEvent(QResizeEvent*) { placeChild(); }

void TintedBadge::placeChild() {
  if (!child_) return;
  const QSize hint = wantedSize(*child_);
  const int w = std::min(hint.width(), std::max(0, width() - 2 * kPadding));
  child_->resize(w, std::min(hint.height(), height()));
  // A child that will not shrink stays centred on the badge's middle.
  child_->move(kPadding + (width() - 2 * kPadding - child_->width()) / 2, (height() - child_->height()) / 2);
}

}  // namespace orvane::common::widgets
