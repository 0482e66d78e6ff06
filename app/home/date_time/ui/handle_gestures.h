#pragma once

class QWidget;

namespace orvane::home {

struct DateTimePanelState;

// Makes `target` take the panel handle's gestures: vertical drags (forwarded
// to the panel's host through the state) and, with `taps`, taps (the handle
// tap); with `stripPinch` also the strip's pinch (see attachStripPinch).
// Touches it does not take pass on to what lies under it.
void attachHandleGestures(QWidget* target, DateTimePanelState& state, bool taps = true, bool stripPinch = false);

// Makes `target`, a part of the panel's lower block (time row, position
// section, slider row), take the strip's pinch: a horizontal pinch changes
// the slider mode.
void attachStripPinch(QWidget* target, DateTimePanelState& state);

}  // namespace orvane::home
