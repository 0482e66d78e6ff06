/*
 * Connects pointer gestures on a widget to the panel state. The handle forwards its drags and taps
 * straight to the state, while the strip and time row pair a LowerBlockDrags for one-pointer drags
 * with a tracker used only for pinches. The callbacks hold the state by reference, so it must
 * outlive any gesture the target can still deliver.
 */
#include "home/date_time/ui/handle_gestures.h"

#include <algorithm>

#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/strip/time_strip_operations.h"
#include "home/date_time/ui/lower_block_drags.h"
#include "platform/ui/gesture_tracker.h"

namespace orvane::home {

namespace {

void takeStripPinch(platform::ui::GestureTracker* gestures, DateTimePanelState& state) {
  // With one recorded pointer the count passed on is 2, with three it is 3.
  gestures->onPinchUpdate([&state](const platform::ui::PinchDetails& pinch) {
    // A pinch has two fingers at least, whatever the panel saw go down.
    stripPinchUpdate(state, std::max<int>(2, static_cast<int>(state.pointers.size())), pinch.scale);
  });
}

}  // namespace

void attachHandleGestures(QWidget* target, DateTimePanelState& state) {
  auto* gestures = new platform::ui::GestureTracker(target);
  gestures->setDragAxis(platform::ui::DragAxis::vertical);
  gestures->onTap([&state](QPointF) { state.handleTap(); });
  gestures->onDragStart([&state](const platform::ui::DragDetails&) { state.handleDragStart(); });
  // Only the vertical part is forwarded, since the panel moves up and down.
  gestures->onDragUpdate([&state](const platform::ui::DragDetails& drag) { state.handleDragUpdate(drag.delta.y()); });
  // A cancelled drag ends here too, with zero velocity.
  gestures->onDragEnd([&state](const platform::ui::DragDetails& drag) { state.handleDragEnd(drag.velocity.y()); });
}

void attachStripGestures(QWidget* target, DateTimePanelState& state) {
  // The target owns this object as its QObject parent, so it needs no deleting here.
  new LowerBlockDrags(target, state, LowerBlockDrags::Part::position);
  takeStripPinch(new platform::ui::GestureTracker(target), state);
}

void attachTimeRowGestures(QWidget* target, DateTimePanelState& state) {
  new LowerBlockDrags(target, state, LowerBlockDrags::Part::timeRow);
  takeStripPinch(new platform::ui::GestureTracker(target), state);
}

}  // namespace orvane::home
