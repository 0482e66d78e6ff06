#pragma once

class QWidget;

namespace orvane::home {

struct DateTimePanelState;

// Makes `target` take the panel handle's gestures: vertical drags (forwarded
// to the panel's host through the state) and taps (the handle tap). Touches
// it does not take pass on to what lies under it.
void attachHandleGestures(QWidget* target, DateTimePanelState& state);

// Makes `target`, a part of the panel's lower block (time row, position
// section, slider row), take all of the strip's gestures: a drag scrubs the
// time (or turns the calendar pages when it starts on them) once it runs
// sideways, and moves the slider row once it runs up or down; a pinch
// changes the slider mode.
void attachStripGestures(QWidget* target, DateTimePanelState& state);

// The time row's gestures: a drag that starts sideways scrubs the time as on
// the strip, one that starts up or down moves the panel as the handle does;
// a pinch changes the slider mode. Taps stay with the row's cells.
void attachTimeRowGestures(QWidget* target, DateTimePanelState& state);

}  // namespace orvane::home
