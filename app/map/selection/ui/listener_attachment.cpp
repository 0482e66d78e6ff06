/*
 * Wraps a child widget and keeps a callback registered only between show and hide. The active
 * state of handle_ records whether it is registered, and showEvent(), hideEvent() and
 * setListenable() all go by it.
 */
#include "map/selection/ui/listener_attachment.h"

namespace orvane::map {

ListenerAttachment::ListenerAttachment(platform::Listenable* listenable, std::function<void()> callback,
                                       QWidget* child, QWidget* parent)
    : QWidget(parent), listenable_(listenable), callback_(std::move(callback)), child_(child) {
  if (child_ != nullptr) child_->setParent(this);
}

void ListenerAttachment::setListenable(platform::Listenable* listenable, std::function<void()> callback) {
  callback_ = std::move(callback);
  // The callback is already swapped at this point, so the same listenable needs nothing more.
  if (listenable == listenable_) return;
  listenable_ = listenable;
  // While hidden there is no registration to move; the next showEvent() attaches to the new
  // listenable.
  if (handle_.active()) {
    handle_.remove();
    attach();
  }
}

void ListenerAttachment::attach() {
  if (listenable_ == nullptr) return;
  // The callback is read when the listenable notifies, so a new one with the
  // same listenable takes effect without attaching again.
  handle_ = listenable_->addListener([this] {
    if (callback_) callback_();
  });
}

QSize ListenerAttachment::sizeHint() const { return child_ != nullptr ? child_->sizeHint() : QSize(); }

void ListenerAttachment::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A repeated show event must not register a second time.
  if (!handle_.active()) attach();
}

void ListenerAttachment::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  handle_.remove();
}

void ListenerAttachment::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // There is no layout, so the child is stretched over the whole area by hand.
  if (child_ != nullptr) child_->setGeometry(rect());
}

}  // namespace orvane::map
