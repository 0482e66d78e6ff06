#pragma once

#include <QRect>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

namespace orvane::home {

// One step of a feature tour. An anchor step (anchorId, activate, delay)
// highlights the control registered under the id and taps it when asked; a
// before step (beforeAction, delay) does something that has no control; a
// rectangle step (rectProvider) highlights a rectangle in global screen
// coordinates. Each step then waits its delay.
struct FeatureTourStep {
  std::optional<std::string> anchorId{};
  std::function<QCoro::Task<>()> beforeAction{};
  std::function<QCoro::Task<std::optional<QRect>>()> rectProvider{};
  bool activate = false;
  std::chrono::milliseconds delay{0};
};

}  // namespace orvane::home
