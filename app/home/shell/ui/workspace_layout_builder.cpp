/*
 * Stretches a single child over the widget and passes each new size to a callback, after the child
 * has already taken that size.
 */
#include "home/shell/ui/workspace_layout_builder.h"

#include <QResizeEvent>

namespace orvane::home {

WorkspaceLayoutBuilder::WorkspaceLayoutBuilder(std::function<void(QSize available)> layOut, QWidget* parent)
    : QWidget(parent), layOut_(std::move(layOut)) {}

void WorkspaceLayoutBuilder::setChild(QWidget* child) {
  // Deleted later, so a child replaced from within its own event handler can still finish it;
  // setting the same child again keeps it.
  if (child_ != nullptr && child_ != child) child_->deleteLater();
  child_ = child;
  if (child_ == nullptr) return;
  child_->setParent(this);
  child_->setGeometry(rect());
  child_->show();
}

void WorkspaceLayoutBuilder::resizeEvent(QResizeEvent* event) {
  if (child_ != nullptr) child_->setGeometry(rect());
  if (layOut_ && event->size() != event->oldSize()) layOut_(event->size());
}

}  // namespace orvane::home
