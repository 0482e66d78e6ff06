/*
 * Turns a left click that ends inside the widget into a callback.
 */
#include "user_data/marker_editor/ui/editor_tap_area.h"

#include <QMouseEvent>

namespace orvane::user_data {

EditorTapArea::EditorTapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
}

// The pressed widget also gets the release, so dragging out cancels.
void EditorTapArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

}  // namespace orvane::user_data
