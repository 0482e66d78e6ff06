#pragma once

class QWidget;

namespace orvane::home {

struct DateTimePanelState;

// Makes `target` take the panel handle's gestures: vertical drags (forwarded
// to the panel's host through the state) and, with `taps`, taps (the handle
// tap). Touches it does not take pass on to what lies under it.
void attachHandleGestures(QWidget* target, DateTimePanelState& state, bool taps = true);

}  // namespace orvane::home
