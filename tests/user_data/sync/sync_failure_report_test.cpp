#include "user_data/sync/sync_failure_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "platform/core/http_error.h"
#include "platform/services/crash_reporter.h"
#include "support/log_capture.h"
#include "support/recording_crash_reporter.h"
#include "support/scoped_port_fill.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/sync/ports.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class SyncFailureReportTest : public ::testing::Test {
 protected:
  SyncFailureReportTest() {
    platform::services::setCrashReporter(reporter);
    platform::services::setCrashReportingReady(true);
  }
  ~SyncFailureReportTest() override {
    platform::services::setCrashReportingReady(false);
    platform::services::setCrashReporter(nullptr);
  }

  std::shared_ptr<testing::RecordingCrashReporter> reporter = std::make_shared<testing::RecordingCrashReporter>();
};

TEST_F(SyncFailureReportTest, ExpectedFailuresAreOnlyLoggedOthersRecorded) {
  struct Case {
    const char* name;
    std::exception_ptr error;
    bool recorded;
  };
  const Case cases[] = {
      {"time-out",
       std::make_exception_ptr(platform::HttpError(platform::HttpErrorKind::timeout, "https://b.example/x", {}, "late")),
       false},
      {"backend 503", std::make_exception_ptr(CloudRequestException(R"({"code":1,"error":"busy"})", 503)), false},
      {"invalid session", std::make_exception_ptr(CloudRequestException(R"({"code":209,"error":"x"})", 209)), false},
      {"backend 400", std::make_exception_ptr(CloudRequestException(R"({"code":111,"error":"bad"})", 400)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reporter->errors.clear();
    reporter->keys.clear();
    testing::LogCapture log;
    reportUserDataSyncFailure(c.error, "#0 run", "syncKind", "the reason");
    EXPECT_EQ(log.contains("Suppressed expected sync failure [syncKind]: the reason"), !c.recorded);
    ASSERT_EQ(reporter->errors.size(), c.recorded ? 1u : 0u);
    if (!c.recorded) continue;
    EXPECT_EQ(reporter->errors[0].reason, "user-data sync failed (syncKind): the reason");
    EXPECT_EQ(reporter->keys["sync_phase"], "syncKind");
    EXPECT_EQ(reporter->keys["sync_reason"], "the reason");
  }
}

TEST_F(SyncFailureReportTest, BeforeCrashReportingIsReadyTheErrorFollowsTheLogLine) {
  platform::services::setCrashReportingReady(false);
  testing::LogCapture log;
  reportUserDataSyncFailure(std::make_exception_ptr(std::logic_error("broken merge")), "", "syncAll", "why");
  EXPECT_TRUE(log.contains("Sync error [syncAll]: why\nlogic_error: broken merge"));
  EXPECT_TRUE(reporter->keys.empty());
}

TEST(SyncFailureQuietTime, FollowsTheLifecycleAndTheLastReturn) {
  const Clock::time_point now = Clock::time_point{} + 1h;
  struct Case {
    const char* name;
    std::optional<AppForeground> foreground;
    bool quiet;
  };
  const Case cases[] = {
      {"in the background", AppForeground{.resumed = false}, true},
      {"back 10 s ago", AppForeground{.resumed = true, .resumedAt = now - 10s}, true},
      {"back 20 s ago", AppForeground{.resumed = true, .resumedAt = now - 20s}, false},
      {"never left", AppForeground{.resumed = true}, false},
      {"lifecycle unknown", std::nullopt, false},
  };
  for (const Case& c : cases) {
    testing::ScopedPortFill<SyncNoticeShellPort> shell(
        syncNoticeShellPort, [&](SyncNoticeShellPort& port) { port.foreground = [&] { return c.foreground; }; });
    EXPECT_EQ(isSyncFailureQuietTime(now), c.quiet) << c.name;
  }
  EXPECT_FALSE(isSyncFailureQuietTime(now)) << "without a shell";
}

}  // namespace
}  // namespace orvane::user_data
