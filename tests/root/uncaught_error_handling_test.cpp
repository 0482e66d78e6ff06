/*
 * Feeds exceptions with stack strings to the uncaught-error functions and checks where each one
 * ends up: the local log, a recording crash reporter, or both. The readiness flag, the reporter
 * and the installed handler belong to the whole process, so the fixture sets up the first two
 * before each test and resets all three afterwards. One test checks the classification alone, two
 * call the handler directly, and the last goes through the handler installed in the platform.
 */
#include "root/startup/uncaught_error_handling.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/http_error.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/crash_reporter.h"
#include "support/log_capture.h"
#include "support/recording_crash_reporter.h"

namespace orvane::root {
namespace {

// Carries no HTTP status, because an unreachable host gave no answer; the server error in the
// table differs by its kind and its 503.
std::exception_ptr connectionFailure() {
  return std::make_exception_ptr(
      platform::HttpError(platform::HttpErrorKind::unreachable, "https://example.org/a", std::nullopt, "refused"));
}

class UncaughtErrorHandlingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An app started earlier in the process leaves crash reporting ready.
    platform::services::setCrashReportingReady(false);
    // The fixture keeps its own share of the reporter, so a test can read what the handler
    // recorded through the services.
    platform::services::setCrashReporter(reporter);
  }
  void TearDown() override {
    platform::services::setCrashReportingReady(false);
    platform::services::setCrashReporter(nullptr);
    // Undoes the install made by the last test, so that later tests in the process do not report
    // through it.
    platform::setUncaughtErrorHandler({});
  }
  std::shared_ptr<testing::RecordingCrashReporter> reporter = std::make_shared<testing::RecordingCrashReporter>();
};

TEST_F(UncaughtErrorHandlingTest, OnlyConnectionFailuresWithoutAStackAreUnattributable) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    const char* stack;
    bool expected;
  };
  const Case cases[] = {
      {"connection failure, empty stack", connectionFailure(), "", true},
      {"connection failure, blank stack", connectionFailure(), " \n\t ", true},
      {"connection failure with a stack", connectionFailure(), "#0 fetchTiles (tiles.cpp:12)", false},
      {"server error", std::make_exception_ptr(platform::HttpError(platform::HttpErrorKind::server, "https://x.org",
                                                                   503, "busy")),
       "", false},
      {"other error", std::make_exception_ptr(std::runtime_error("boom")), "", false},
      {"no error", nullptr, "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isUnattributableSocketError(c.error, c.stack), c.expected) << c.name;
}

TEST_F(UncaughtErrorHandlingTest, AnUnattributableSocketErrorIsOneLogLineAndNoReport) {
  // With reporting ready, the empty recorder below is due to the suppression and not to the
  // start-up state.
  platform::services::setCrashReportingReady(true);
  testing::LogCapture log;
  handleUncaughtError(connectionFailure(), "  ");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("Suppressed unattributable socket error: "));
  EXPECT_TRUE(reporter->errors.empty());

  handleUncaughtError(connectionFailure(), "#0 fetchTiles");
  ASSERT_EQ(reporter->errors.size(), 1u) << "the same error with a real stack is reported";
  EXPECT_EQ(reporter->errors[0].kind, "non-fatal");
}

TEST_F(UncaughtErrorHandlingTest, BeforeReportingIsReadyTheErrorIsLoggedLocallyAfterwardsOnlyReported) {
  {
    // This capture ends with the block, before the second one is made, so the two phases are
    // checked on separate logs.
    testing::LogCapture log;
    handleUncaughtError(std::make_exception_ptr(std::runtime_error("boom")), "#0 somewhere");
    ASSERT_EQ(reporter->errors.size(), 1u);
    EXPECT_EQ(reporter->errors[0].kind, "uncaught");
    EXPECT_EQ(reporter->errors[0].reason, "uncaught async error");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Uncaught error: boom", "#0 somewhere"}));
  }
  platform::services::setCrashReportingReady(true);
  testing::LogCapture log;
  // An empty stack is not enough to suppress an error: a runtime_error is no connection failure,
  // so it is still reported.
  handleUncaughtError(std::make_exception_ptr(std::runtime_error("later")), "");
  ASSERT_EQ(reporter->errors.size(), 2u);
  EXPECT_EQ(reporter->errors[1].kind, "non-fatal");
  EXPECT_EQ(reporter->errors[1].error, "later");
  EXPECT_FALSE(log.contains("Uncaught error"));
}

TEST_F(UncaughtErrorHandlingTest, InstalledHandlerReceivesReportedErrors) {
  installUncaughtErrorHandler();
  platform::services::setCrashReportingReady(true);
  platform::reportUncaughtError(std::make_exception_ptr(std::logic_error("from a listener")));
  ASSERT_EQ(reporter->errors.size(), 1u);
  EXPECT_EQ(reporter->errors[0].error, "from a listener");
}

}  // namespace
}  // namespace orvane::root
