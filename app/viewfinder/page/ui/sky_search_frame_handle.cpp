/*
 * Turns another widget's mouse events into the start, updates and end of one resize drag. A press
 * inside the grip's rectangle arms it, the first move after that starts the drag, and a release, a
 * hide or a lost mouse grab ends it.
 */
#include "viewfinder/page/ui/sky_search_frame_handle.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace orvane::viewfinder {

SkySearchFrameHandle::SkySearchFrameHandle(QWidget* over, Callbacks callbacks)
    : QObject(over), callbacks_(std::move(callbacks)) {
  over->installEventFilter(this);
}

void SkySearchFrameHandle::end() {
  // The flags are cleared before the callback runs, so if the callback leads back here, say by
  // hiding the widget, the drag does not end twice.
  const bool wasDragging = dragging_;
  pressed_ = dragging_ = false;
  if (wasDragging && callbacks_.onResizeEnd) callbacks_.onResizeEnd();
}

bool SkySearchFrameHandle::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      pressed_ = mouse->button() == Qt::LeftButton && rect_.contains(mouse->position());
      dragging_ = false;
      break;
    }
    case QEvent::MouseMove: {
      if (!pressed_) break;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!dragging_) {
        dragging_ = true;
        if (callbacks_.onResizeStart) callbacks_.onResizeStart();
      }
      if (callbacks_.onResizeUpdate) callbacks_.onResizeUpdate(mouse->globalPosition());
      break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::Hide:
    case QEvent::UngrabMouse:
      end();
      break;
    default:
      break;
  }
  // Never taken: the views under the grip see the same events.
  return false;
}

}  // namespace orvane::viewfinder
