#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>
#include <functional>
#include <optional>

#include "planning/eclipse_planner/core/eclipse_sky_condition.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The settings sections of the exposure table page. Each writes the shared
// "exp." (or lens and camera) settings through their setters; the page
// rebuilds them when the settings change.

// The lens focal length as a stepper over the standard focal lengths; a tap
// on the value opens the focal-length entry popup.
QWidget* buildEclipseGearRow(QWidget* parent);
// The focal-length entry popup at `context` for any length above 0; the
// choice is stored. Nothing without the viewfinder's entry panel.
QCoro::Task<> openCustomFocalLength(QPointer<QWidget> context);
// The shutter-speed sheet "Longest with tracker" at `context` from the
// stored longest exposure (snapped to a standard speed); a choice is stored.
QCoro::Task<> openTrackerLongestPicker(QPointer<QWidget> context, platform::ValueNotifier<int>* dismissSignal);
// "Use a star tracker" and, while on, the longest exposure with it: a stepper
// over the standard speeds whose value opens the shutter-speed sheet, which
// `popupDismissSignal` (optional) closes.
QWidget* buildEclipseTrackerToggle(QWidget* parent, platform::ValueNotifier<int>* popupDismissSignal = nullptr);
// "Max shutter without tracker: … s" for the limit (seconds).
QWidget* buildMaxShutterHint(QWidget* parent, double seconds);
// The link to the camera settings page with the exposure limits.
QWidget* buildEclipseCameraLinkRow(QWidget* parent);
// "Auto (forecast)" and the four conditions the user may pick.
QWidget* buildSkyConditionPicker(QWidget* parent, std::optional<SkyCondition> current,
                                 std::function<void(std::optional<SkyCondition>)> onPick);
// Brackets on or off, the most frames, the mode and its note.
QWidget* buildEclipseBracketSettings(QWidget* parent);
// The partial and totality intervals of the shots.
QWidget* buildEclipseScheduleIntervals(QWidget* parent);

}  // namespace orvane::planning
