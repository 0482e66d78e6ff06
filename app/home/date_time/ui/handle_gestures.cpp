#include "home/date_time/ui/handle_gestures.h"

#include "home/date_time/date_time_panel_state.h"
#include "platform/ui/gesture_tracker.h"

namespace orvane::home {

void attachHandleGestures(QWidget* target, DateTimePanelState& state, bool taps) {
  auto* gestures = new platform::ui::GestureTracker(target);
  gestures->setDragAxis(platform::ui::DragAxis::vertical);
  if (taps) gestures->onTap([&state](QPointF) { state.handleTap(); });
  gestures->onDragStart([&state](const platform::ui::DragDetails&) { state.handleDragStart(); });
  gestures->onDragUpdate([&state](const platform::ui::DragDetails& drag) { state.handleDragUpdate(drag.delta.y()); });
  // A cancelled drag ends here too, with zero velocity.
  gestures->onDragEnd([&state](const platform::ui::DragDetails& drag) { state.handleDragEnd(drag.velocity.y()); });
}

}  // namespace orvane::home
