/*
 * Reveals a child from its top edge by reporting only a share of the child's height to the layout.
 * setFraction fades the child and asks for a new layout, which reads heightForWidth; resizeEvent
 * then gives the child its full height inside the shorter band.
 */
#include "planning/ephemeris/ui/folding_band.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/opacity_fade.h"

namespace orvane::planning {

FoldingBand::FoldingBand(QWidget* child, double fraction, QWidget* parent) : QWidget(parent), child_(child) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  if (child_ != nullptr) {
    child_->setParent(this);
  }
  setFraction(fraction);
}

void FoldingBand::setFraction(double fraction) {
  fraction_ = std::clamp(fraction, 0.0, 1.0);
  if (child_ != nullptr) {
    platform::ui::setFadeOpacity(child_, fraction_);
    // A fully folded child takes no mouse events.
    child_->setAttribute(Qt::WA_TransparentForMouseEvents, fraction_ <= 0);
  }
  updateGeometry();
}

int FoldingBand::childHeight(int width) const {
  if (child_ == nullptr) return 0;
  if (child_->hasHeightForWidth()) return std::max(0, child_->heightForWidth(width));
  return std::max({0, child_->sizeHint().height(), child_->minimumHeight()});
}

int FoldingBand::heightForWidth(int width) const {
  // A child 75 px high at fraction 0.5 gives 37.5, rounded to 38.
  return static_cast<int>(std::lround(fraction_ * childHeight(width)));
}

QSize FoldingBand::sizeHint() const {
  // Before the band has a width, the child's preferred width stands in.
  const int w = width() > 0 ? width() : (child_ != nullptr ? child_->sizeHint().width() : 0);
  return {w, heightForWidth(w)};
}

void FoldingBand::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The child keeps its full height; the band clips its lower part.
  if (child_ != nullptr) child_->setGeometry(0, 0, width(), childHeight(width()));
}

}  // namespace orvane::planning
