#include "platform/ui/focus_node.h"

#include <QEvent>

#include "platform/core/uncaught_error.h"

namespace orvane::platform::ui {

void FocusNode::attach(QWidget* widget) {
  if (widget_ == widget) return;
  if (widget_) widget_->removeEventFilter(this);
  widget_ = widget;
  if (widget_) widget_->installEventFilter(this);
}

bool FocusNode::hasFocus() const { return widget_ && widget_->hasFocus(); }

void FocusNode::requestFocus(Qt::FocusReason reason) {
  if (widget_) widget_->setFocus(reason);
}

void FocusNode::unfocus() {
  if (hasFocus()) widget_->clearFocus();
}

ListenerHandle FocusNode::addListener(std::function<void()> listener) {
  return listeners_.add([listener = std::move(listener)] { invokeReportingErrors(listener); });
}

bool FocusNode::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    listeners_.notify();
  }
  return false;
}

}  // namespace orvane::platform::ui
