#include "home/date_time/ui/handle_gestures.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/strip/time_strip_operations.h"
#include "platform/ui/gesture_tracker.h"

namespace orvane::home {

namespace {

void takeStripPinch(platform::ui::GestureTracker* gestures, DateTimePanelState& state) {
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
  gestures->onDragUpdate([&state](const platform::ui::DragDetails& drag) { state.handleDragUpdate(drag.delta.y()); });
  // A cancelled drag ends here too, with zero velocity.
  gestures->onDragEnd([&state](const platform::ui::DragDetails& drag) { state.handleDragEnd(drag.velocity.y()); });
}

void attachStripGestures(QWidget* target, DateTimePanelState& state) {
  auto* gestures = new platform::ui::GestureTracker(target);
  gestures->onDragStart([target, &state](const platform::ui::DragDetails& drag) {
    stripDragStart(state, target->mapToGlobal(drag.position));
  });
  gestures->onDragUpdate([target, &state](const platform::ui::DragDetails& drag) {
    stripDragUpdate(state, drag.delta, target->width());
  });
  gestures->onDragEnd([target, &state](const platform::ui::DragDetails& drag) {
    stripDragEnd(state, drag.velocity, target->width());
  });
  takeStripPinch(gestures, state);
}

void attachTimeRowGestures(QWidget* target, DateTimePanelState& state) {
  auto* gestures = new platform::ui::GestureTracker(target);
  // Which gesture the drag became; decided by its first movement.
  enum class Route { undecided, handle, strip };
  auto route = std::make_shared<Route>(Route::undecided);
  auto pressed = std::make_shared<QPointF>();
  gestures->onDragStart([route, pressed](const platform::ui::DragDetails& drag) {
    *route = Route::undecided;
    *pressed = drag.position;
  });
  gestures->onDragUpdate([target, &state, route, pressed](const platform::ui::DragDetails& drag) {
    if (*route == Route::undecided) {
      if (std::abs(drag.delta.x()) > std::abs(drag.delta.y())) {
        *route = Route::strip;
        stripDragStart(state, target->mapToGlobal(*pressed));
      } else {
        *route = Route::handle;
        state.handleDragStart();
      }
    }
    if (*route == Route::strip) {
      stripDragUpdate(state, drag.delta, target->width());
    } else {
      state.handleDragUpdate(drag.delta.y());
    }
  });
  gestures->onDragEnd([target, &state, route](const platform::ui::DragDetails& drag) {
    const Route ended = std::exchange(*route, Route::undecided);
    if (ended == Route::strip) stripDragEnd(state, drag.velocity, target->width());
    if (ended == Route::handle) state.handleDragEnd(drag.velocity.y());
  });
  takeStripPinch(gestures, state);
}

}  // namespace orvane::home
