/*
 * Runs a control's camera command detached and turns an exception from it into a log line and an
 * error message on screen. The control is held by a QPointer, since it may be destroyed while the
 * command is awaited.
 */
#include "camera/search/camera_command_feedback.h"

#include <QPointer>
#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

namespace {

QCoro::Task<> runAndReport(QPointer<const QWidget> control, std::function<QCoro::Task<>()> action) {
  std::exception_ptr failure;
  try {
    co_await action();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  platform::logLine("ridizu: action failed " + platform::describeError(failure));
  // The pointer turns null when the widget is destroyed. The log line is written before this test,
  // so it does not depend on the control.
  if (!control || !control->isVisible()) co_return;
  const auto messages = common::appLocalizationsOf(control);
  common::widgets::showErrorSnackBar(control, QString::fromStdString(messages->message("ridizu_error_action_failed")),
                                     failure);
}

}  // namespace

void runCameraAction(const QWidget* control, std::function<QCoro::Task<>()> action) {
  platform::runDetached(runAndReport(QPointer<const QWidget>(control), std::move(action)));
}

}  // namespace orvane::camera
