#include "root/startup/app_bootstrap.h"
#include "support/app_start.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThreadPool>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "common/l10n/message_override_store.h"
#include "platform/core/framework_error.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/platform_error.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/crash_reporter.h"
#include "platform/ui/platform_view.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "root/startup/framework_error_handling.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/recording_crash_reporter.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::root {
namespace {

class AppBootstrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An app started earlier in the process leaves crash reporting ready.
    platform::services::setCrashReportingReady(false);
    platform::services::setCrashReporter(reporter);
  }
  void TearDown() override {
    platform::services::setCrashReportingReady(false);
    platform::services::setCrashReporter(nullptr);
    platform::setFrameworkErrorHandler({});
    platform::setUncaughtErrorHandler({});
  }
  std::shared_ptr<testing::RecordingCrashReporter> reporter = std::make_shared<testing::RecordingCrashReporter>();
};

TEST_F(AppBootstrapTest, LiveWebViewsAreSortedAndJoinedOrNone) {
  EXPECT_EQ(liveWebViewsValue({}), "none");
  EXPECT_EQ(liveWebViewsValue({"windy"}), "windy");
  EXPECT_EQ(liveWebViewsValue({"windy", "google", "kakao"}), "google+kakao+windy");
}

TEST_F(AppBootstrapTest, CrashReportingSetUpMarksItReadyAndSaysNoWebViewIsOpen) {
  setUpCrashReporting();
  EXPECT_TRUE(platform::services::isCrashReportingReady());
  EXPECT_EQ(reporter->keys["live_webviews"], "none");
}

TEST_F(AppBootstrapTest, FrameworkErrorsAreFilteredRecordedAndPresented) {
  const platform::FrameworkErrorDetails located{
      .error = std::make_exception_ptr(platform::PlatformError("LOCATION_UNAVAILABLE", "no fix")),
      .library = "widgets",
      .context = "while painting",
      .information = {}};
  const platform::FrameworkErrorDetails failed{.error = std::make_exception_ptr(std::runtime_error("layer broke")),
                                               .library = "home bootstrap",
                                               .context = "during post-first-frame bootstrap",
                                               .information = {"attachment 3"}};
  {
    // Before crash reporting is ready nothing is recorded.
    testing::LogCapture log;
    handleFrameworkError(failed);
    EXPECT_TRUE(reporter->errors.empty());
    EXPECT_TRUE(log.contains("==== Exception caught by home bootstrap ===="));
    EXPECT_TRUE(
        log.contains("The following error was thrown during post-first-frame bootstrap:\nlayer broke\nattachment 3"));
  }
  platform::services::setCrashReportingReady(true);
  {
    testing::LogCapture log;
    handleFrameworkError(located);
    EXPECT_TRUE(log.contains("Suppressed expected device-state error: "));
    EXPECT_FALSE(log.contains("Exception caught"));
    EXPECT_TRUE(reporter->errors.empty()) << "an expected device state is no fault";
  }
  {
    testing::LogCapture log;
    handleFrameworkError(failed);
    ASSERT_EQ(reporter->errors.size(), 1u);
    EXPECT_EQ(reporter->errors[0].kind, "non-fatal");
    EXPECT_EQ(reporter->errors[0].error, "layer broke");
    EXPECT_EQ(reporter->errors[0].stack, "during post-first-frame bootstrap\nattachment 3");
    EXPECT_TRUE(log.contains("Exception caught by home bootstrap"));
  }
}

TEST_F(AppBootstrapTest, OnlyLocationUnavailableIsAnExpectedDeviceState) {
  EXPECT_TRUE(isExpectedDeviceStateError(std::make_exception_ptr(platform::PlatformError("LOCATION_UNAVAILABLE", ""))));
  EXPECT_FALSE(isExpectedDeviceStateError(std::make_exception_ptr(platform::PlatformError("error", "x"))));
  EXPECT_FALSE(isExpectedDeviceStateError(std::make_exception_ptr(std::runtime_error("LOCATION_UNAVAILABLE"))));
  EXPECT_FALSE(isExpectedDeviceStateError(nullptr));
}

TEST_F(AppBootstrapTest, TheRootViewComesOnlyOnceTheTranslationOverridesAreLoadedAndTheErrorHooksAreSet) {
  // No override file: the load completes at once, but still before the root.
  common::MessageOverrideStore::instance().resetForTesting();
  QWidget view;
  platform::ui::setDefaultView(&view);
  testing::LogCapture startLog;
  // The pool is held until the check: a load that finished before its wait
  // would let the start run on to the root at once.
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int threads = pool.maxThreadCount();
  pool.setMaxThreadCount(1);
  QSemaphore release;
  pool.start([&release] { release.acquire(); });
  appMain();
  EXPECT_EQ(AppRoot::current(), nullptr) << "the root view waits for the overrides' load";
  release.release();
  pool.setMaxThreadCount(threads);
  ASSERT_TRUE(orvane::testing::waitForAppStart());
  EXPECT_TRUE(common::MessageOverrideStore::instance().loadStarted());
  EXPECT_TRUE(platform::services::isCrashReportingReady());
  EXPECT_EQ(reporter->keys["current_route"], AppRoot::kHomeRoute) << "crash reports name the screen on top";
  EXPECT_TRUE(user_data::userDataSyncService().settingsPreSyncHook && user_data::userDataSyncService().settingsPostSyncHook)
      << "the settings record follows every sync pass with settings";
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return startLog.contains("[startup] post-first-frame bootstrap "); }))
      << "the home screen's layers are attached after the first frame";
  {
    // The start installed the framework error handler: a reported error is
    // recorded as a non-fatal crash report.
    testing::LogCapture log;
    platform::reportFrameworkError({.error = std::make_exception_ptr(std::runtime_error("bad paint")),
                                    .library = "widgets",
                                    .context = {},
                                    .information = {}});
    ASSERT_FALSE(reporter->errors.empty());
    EXPECT_EQ(reporter->errors.back().error, "bad paint");
  }
  // The root navigator answers the home page's push once it has gone.
  delete AppRoot::current();
  platform::drainMicrotasks();
  platform::ui::setDefaultView(nullptr);
}

}  // namespace
}  // namespace orvane::root
