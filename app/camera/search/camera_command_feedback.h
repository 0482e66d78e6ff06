#pragma once

#include <QCoro/QCoroTask>
#include <functional>

class QWidget;

namespace orvane::camera {

// Starts a camera command from a control without waiting for it. A failure
// is logged ("ridizu: action failed " and the error) and, while `control` is
// still shown, reported with the message "The camera rejected the last
// command." whose details action opens the error's text.
void runCameraAction(const QWidget* control, std::function<QCoro::Task<>()> action);

}  // namespace orvane::camera
