#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::user_data {

// Builds the panel shown over the home screen; `close` removes it.
using OverlayPanelBuilder = std::function<QWidget*(std::function<void()> close)>;

// Shows the panel built by `builder` in the root overlay of `context`, over
// the whole window, and completes when its close action runs (the first time;
// later calls do nothing). Fails with std::runtime_error when `context` sits
// in no overlay host.
QCoro::Task<> showOverlayUntilClosed(QWidget* context, OverlayPanelBuilder builder);

}  // namespace orvane::user_data
