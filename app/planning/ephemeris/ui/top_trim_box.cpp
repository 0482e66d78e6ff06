/*
 * Shows a child widget with a strip cut from its top: the reported height and the child's position
 * use the same rounded trim, so the child, kept at full height, ends level with the bottom of the
 * box (a child 200 high with a trim of 12.5 starts at -13 in a box 187 high).
 */
#include "planning/ephemeris/ui/top_trim_box.h"

#include <algorithm>
#include <cmath>

#include <QEvent>

namespace orvane::planning {

TopTrimBox::TopTrimBox(QWidget* child, double trim, QWidget* parent)
    : QWidget(parent), child_(child), trim_(std::max(0.0, trim)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  if (child_ != nullptr) child_->setParent(this);
}

int TopTrimBox::childHeight(int width) const {
  if (child_ == nullptr) return 0;
  if (child_->hasHeightForWidth()) return std::max(0, child_->heightForWidth(width));
  return std::max({0, child_->sizeHint().height(), child_->minimumHeight()});
}

int TopTrimBox::heightForWidth(int width) const {
  return std::max(0, childHeight(width) - static_cast<int>(std::lround(trim_)));
}

QSize TopTrimBox::sizeHint() const {
  if (child_ == nullptr) return {0, 0};
  const int w = width() > 0 ? width() : child_->sizeHint().width();
  return {child_->sizeHint().width(), heightForWidth(w)};
}

QSize TopTrimBox::minimumSizeHint() const { return {0, 0}; }

bool TopTrimBox::event(QEvent* event) {
  // A child can change its height while the box keeps its size, which brings no resize event, so
  // the child is placed here as well as in resizeEvent().
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    if (child_ != nullptr) {
      child_->setGeometry(0, -static_cast<int>(std::lround(trim_)), width(), childHeight(width()));
    }
  }
  return QWidget::event(event);
}

void TopTrimBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (child_ != nullptr) {
    child_->setGeometry(0, -static_cast<int>(std::lround(trim_)), width(), childHeight(width()));
  }
}

}  // namespace orvane::planning
