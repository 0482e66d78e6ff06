#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace orvane::planning {

// The small stateless rows the option panels of the schedule page and of the
// exposure table are built from. Each shows what it is given or what the
// shared "exp." settings hold, and writes only through its handler or the
// settings' setters.

// An 18-px icon in a round touch area: accent with a handler, dimmed at 40 %
// without one (taps then do nothing).
QWidget* buildRoundIconButton(QWidget* parent, const QString& icon, std::function<void()> onTap);

// "label    −  15 s  +" over the 12 interval choices: shows the choice
// nearest the value and hands the neighbouring choice to `onChange`.
QWidget* buildIntervalStepperRow(QWidget* parent, const QString& label, double seconds,
                                 std::function<void(double seconds)> onChange, double baseFontSize);

// A rounded chip, accent-filled while selected; the whole chip is the target.
QWidget* buildEclipseOptionChip(QWidget* parent, const QString& label, bool selected, std::function<void()> onTap,
                                double baseFontSize);

// "Add reference single": follows the "exp.reference_single" setting.
QWidget* buildReferenceSingleToggle(QWidget* parent);
// "Use the camera's bracket" and, while on, its note: follows the
// "exp.use_camera_bracket" and bracket-shot settings and the capture source.
QWidget* buildCameraBracketToggle(QWidget* parent);

// A preview line: a label box of `labelWidth` and the value after it, both
// at most two lines; emphasised lines are bold.
QWidget* buildScheduleLineRow(QWidget* parent, double labelWidth, const QString& label, const QString& value,
                              const QColor& labelColour, const QColor& valueColour, double baseFontSize,
                              bool emphasised);

// A dimmed note paragraph, inset from both sides.
QWidget* buildNoteLine(QWidget* parent, const QString& text);

}  // namespace orvane::planning
