#pragma once

#include <qcoro/qcorotask.h>

#include <QPointF>
#include <cstdint>

#include "home/date_time/core/slider_mode.h"
#include "planning/sky_events/sky_event_builder.h"

namespace orvane::home {

struct DateTimePanelState;

// The time strip's operations on a panel's state. UI thread only.

// Moves the planning time by n units of the slider mode from
// referenceTimeForStep, through schedulePlanningTime. In the calendar modes,
// while the planning time stands on a sky event, it then moves on to the
// same kind of event on the new day (the next sunset after a sunset) when
// that day has one.
void stepBySliderUnits(DateTimePanelState& state, std::int64_t n);

// Makes the anchored sky event describe the planning time: the event (of any
// kind) within 1 s of it, or none. Nothing while the planning time still
// stands on the anchored event; a result overtaken by a newer lookup, or one
// arriving after the panel went away, is dropped.
QCoro::Task<> refreshAnchoredEvent(DateTimePanelState& state);

// The builder of the steps' sky events for the planning place, without the
// calendar's own events; made anew when the place changed.
planning::SkyEventBuilder& stepEventBuilder(DateTimePanelState& state);

// A -1 or +1 button: in the calendar modes the anchor is refreshed first,
// then one step, then the selection haptic.
QCoro::Task<> pressStepButton(DateTimePanelState& state, int direction);

// Changes the slider mode: stops a fling and the chart's collapse timer,
// drops the chart unless the new mode is hour, and runs the strip's mode
// transition (from 0.82 towards a finer mode, 1.18 towards a coarser one)
// with a selection haptic. Nothing for the current mode.
void setSliderMode(DateTimePanelState& state, SliderMode mode);

// setSliderMode with the mode `delta` (-1 finer, +1 coarser) away, clamped.
void shiftSliderMode(DateTimePanelState& state, int delta);

// The one-finger and pinch gestures of the panel's lower block (time row,
// position section and slider row) and the taps of the strip. Widths are of
// the lower block (at least 1 px is used); velocities in px/s.
void stripDragStart(DateTimePanelState& state, QPointF globalPoint);
void stripDragUpdate(DateTimePanelState& state, QPointF delta, double width);
void stripDragEnd(DateTimePanelState& state, QPointF velocity, double width);
// A scale update with `pointers` fingers down at `scale`.
void stripPinchUpdate(DateTimePanelState& state, int pointers, double scale);
// A tap at x on a strip `width` px wide.
void stripTap(DateTimePanelState& state, double x, double width);
// Flings the strip with the horizontal velocity.
void startStripFling(DateTimePanelState& state, double velocity, double width);

}  // namespace orvane::home
