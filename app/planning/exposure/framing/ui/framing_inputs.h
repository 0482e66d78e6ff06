#pragma once

#include <QWidget>
#include <functional>

#include "planning/exposure/framing/focal_length_page_state.h"

namespace orvane::planning {

// What the framing inputs report to their page.
struct FramingInputHandlers {
  std::function<void()> onSubjectTap;
  std::function<void(double)> onWidthChanged, onWidthEnd;
  std::function<void(double)> onHeightChanged, onHeightEnd;
  std::function<void(double)> onDistanceChanged, onDistanceEnd;
  std::function<void(double)> onMarginChanged;
};

// The inputs of the subject-framing mode, top to bottom: the subject row, the
// width, height and distance sliders and the composition margin. The width
// and height sliders are keyed by the subject, so another subject gets fresh
// windows.
QWidget* buildFramingInputs(const FocalLengthPageState& state, FramingInputHandlers handlers,
                            const QString& focusDistanceLabel, QWidget* parent = nullptr);

// Opens the list of the seven subjects titled "Subject", the current one
// marked; a pick calls onPick with its index.
void chooseFocalSubject(const QWidget* context, int current, std::function<void(int)> onPick);

}  // namespace orvane::planning
