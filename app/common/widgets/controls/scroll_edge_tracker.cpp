#include "common/widgets/controls/scroll_edge_tracker.h"

namespace orvane::common::inline widgets {

ScrollEdgeTracker::ScrollEdgeTracker(QScrollBar* controller, QWidget* view, Rebuild rebuild)
    : controller_(controller), view_(view), rebuild_(std::move(rebuild)) {
  if (controller == nullptr) return;
  valueListener_ = QObject::connect(controller, &QScrollBar::valueChanged, [this] { updateScrollEdges(); });
  rangeListener_ = QObject::connect(controller, &QScrollBar::rangeChanged, [this] { updateScrollEdges(); });
}

ScrollEdgeTracker::~ScrollEdgeTracker() {
  QObject::disconnect(valueListener_);
  QObject::disconnect(rangeListener_);
}

void ScrollEdgeTracker::updateScrollEdges() {
  if (!controller_ || !view_ || !view_->isVisible()) return;
  const bool back = controller_->value() > controller_->minimum() + 1;
  const bool forward = controller_->value() < controller_->maximum() - 1;
  if (back == canScrollBack_ && forward == canScrollForward_) return;
  canScrollBack_ = back;
  canScrollForward_ = forward;
  if (rebuild_) rebuild_(back, forward);
}

}  // namespace orvane::common::widgets
