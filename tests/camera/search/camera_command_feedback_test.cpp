/*
 * Checks what the user sees when a camera command started from a control fails. runCameraAction
 * runs the coroutine on the event loop, logs an exception and, if the control still exists and is
 * visible, shows a snack whose action opens the error details. Because the outcome arrives later,
 * the tests wait on the log, the snack or a flag, then call settle before they look at the window.
 */
#include "camera/search/camera_command_feedback.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <stdexcept>

#include "camera/camera_error.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/completer.h"
#include "platform/ui/dialog_route.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"

namespace orvane::camera {
namespace {

using orvane::testing::LogCapture;
using orvane::testing::runLoopUntil;

class CameraCommandFeedbackTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override { openMessengerWindow({900, 700}, new common::testing::SizedPage); }
  // Gives an empty string when no snack is showing, so a comparison fails cleanly instead of
  // reading through a null pointer.
  QString snackText() const { return messenger->current() ? messenger->current()->text() : QString(); }
};

TEST_F(CameraCommandFeedbackTest, AFailureIsLoggedAndReportedWithItsDetails) {
  LogCapture log;
  runCameraAction(home, []() -> QCoro::Task<> {
    throw CameraError(CameraErrorKind::refused, "set refused: 0x2005");
    // Never reached, but a lambda is a coroutine only if its body has a co_ keyword. Without it
    // the exception would leave the call itself and not come out of the task.
    co_return;
  });
  ASSERT_TRUE(runLoopUntil([&] { return log.contains("ridizu: action failed "); }));
  EXPECT_TRUE(log.contains("ridizu: action failed set refused: 0x2005"));
  settle();
  EXPECT_EQ(snackText(), "ridizu_error_action_failed");
  ASSERT_NE(messenger->current()->actionButton(), nullptr) << "the details action";
}

// The details action opens "Error Details": the error's text, selectable, in a
// scrolling area of at most 560 px, with a copy and a close action.
TEST_F(CameraCommandFeedbackTest, TheDetailsOpenTheErrorTextToCopy) {
  std::string error = "set refused: 0x2019 (DeviceBusy)";
  // Sixty added lines make the text taller than the 560 px area, which the height comparison below
  // depends on.
  for (int line = 1; line <= 60; ++line) error += "\n  while writing 0xd20d, attempt " + std::to_string(line);
  runCameraAction(home, [error]() -> QCoro::Task<> {
    throw CameraError(CameraErrorKind::refused, error);
    co_return;
  });
  ASSERT_TRUE(runLoopUntil([&] { return messenger->current() != nullptr; }));
  click(messenger->current()->actionButton());
  settle();
  // The cast gives null if the top route is something other than a dialog, for example when the
  // click opened nothing.
  auto* dialog = dynamic_cast<platform::ui::DialogRoute*>(navigator->currentRoute());
  ASSERT_NE(dialog, nullptr);
  auto* details = dialog->page()->findChild<QLabel*>("errorDetails");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->text().toStdString(), error);
  EXPECT_TRUE(details->textInteractionFlags() & Qt::TextSelectableByMouse);
  auto* scroll = dialog->page()->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_LE(scroll->height(), 560);
  EXPECT_GT(details->height(), scroll->height()) << "the long text scrolls";
  EXPECT_TRUE(dialog->page()->grab().save(common::testing::snapshotDir() + "/camera_error_details.png"));

  click(dialog->page()->findChild<QPushButton*>("copy"));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), error);
  click(dialog->page()->findChild<QPushButton*>("close"));
  settle();
  // One route left means that the dialog was closed and the page under it was not.
  EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(CameraCommandFeedbackTest, ASuccessShowsNothing) {
  LogCapture log;
  // The absence of a snack proves something only once the action has run, so the test waits for
  // this flag first.
  bool ran = false;
  runCameraAction(home, [&]() -> QCoro::Task<> {
    ran = true;
    co_return;
  });
  ASSERT_TRUE(runLoopUntil([&] { return ran; }));
  settle();
  EXPECT_EQ(messenger->current(), nullptr);
  EXPECT_FALSE(log.contains("action failed"));
}

TEST_F(CameraCommandFeedbackTest, AFailureAfterTheControlClosedOnlyLogs) {
  LogCapture log;
  platform::Completer<void> answer;
  auto* control = new QWidget(home);
  // A child added to a parent that is already visible stays hidden until shown. Without this call
  // the test would not differ from the hidden case below.
  control->show();
  runCameraAction(control, [answer]() -> QCoro::Task<> { co_await answer; });
  // The order matters: the action is still waiting on answer when its control goes away, and the
  // error arrives only afterwards. The log line must still be written, without the deleted widget
  // being used.
  delete control;
  answer.completeError(std::make_exception_ptr(std::runtime_error("camera_busy")));
  ASSERT_TRUE(runLoopUntil([&] { return log.contains("ridizu: action failed camera_busy"); }));
  settle();
  EXPECT_EQ(messenger->current(), nullptr);
}

TEST_F(CameraCommandFeedbackTest, AFailureWhileTheControlIsHiddenOnlyLogs) {
  LogCapture log;
  // The control stays alive here as a child of home, so being hidden is the sole reason for the
  // missing snack.
  auto* control = new QWidget(home);
  control->hide();
  runCameraAction(control, []() -> QCoro::Task<> {
    throw std::runtime_error("not connected");
    co_return;
  });
  ASSERT_TRUE(runLoopUntil([&] { return log.contains("ridizu: action failed not connected"); }));
  settle();
  EXPECT_EQ(messenger->current(), nullptr);
}

}  // namespace
}  // namespace orvane::camera
