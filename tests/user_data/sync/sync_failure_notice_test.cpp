#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/backend/ports.h"
#include "common/net/connectivity.h"
#include "platform/core/http_error.h"
#include "platform/services/crash_reporter.h"
#include "support/log_capture.h"
#include "support/recording_crash_reporter.h"
#include "support/scoped_port_fill.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/sync/ports.h"
#include "user_data/sync/sync_failure_notice.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::exception_ptr scriptFailure() {
  return std::make_exception_ptr(CloudRequestException(R"({"code":141,"error":"abc"})", 141));
}
std::exception_ptr unavailable() {
  return std::make_exception_ptr(CloudRequestException(R"({"code":503,"error":"busy"})", 503));
}

class SyncFailureNoticeTest : public ::testing::Test {
 protected:
  SyncFailureNoticeTest()
      : shell(syncNoticeShellPort,
              [this](SyncNoticeShellPort& port) {
                port.foreground = [this] { return foreground; };
                port.postSyncFailedBanner = [this] { ++banners; };
                port.showStaffNotice = [this](std::string text, std::string copyText) {
                  notices.push_back(text);
                  copies.push_back(copyText);
                };
              }),
        account(common::backendUserDataPort, [this](common::BackendUserDataPort& port) {
          port.signedInUser = [this]() -> std::optional<common::SignedInUser> { return user; };
        }) {
    platform::services::setCrashReporter(reporter);
    platform::services::setCrashReportingReady(true);
    previousOffline = common::setDeviceOfflineTest([this] { return offline; });
  }
  ~SyncFailureNoticeTest() override {
    common::setDeviceOfflineTest(previousOffline);
    platform::services::setCrashReportingReady(false);
    platform::services::setCrashReporter(nullptr);
  }

  void show(const std::exception_ptr& error, const std::string& text = "Parse 141: abc") {
    notice.show(error, "#0 syncAll", "syncAll", text);
  }

  Clock::time_point now = Clock::time_point{} + 24h;
  SyncFailureNotice notice{[this] { return now; }};
  std::optional<AppForeground> foreground = AppForeground{.resumed = true, .resumedAt = now - 1min};
  bool offline = false;
  std::optional<common::SignedInUser> user = common::SignedInUser{.objectId = "s1", .sessionToken = "r:t", .level = 30};
  int banners = 0;
  std::vector<std::string> notices;
  std::vector<std::string> copies;
  std::shared_ptr<testing::RecordingCrashReporter> reporter = std::make_shared<testing::RecordingCrashReporter>();
  std::function<bool()> previousOffline;
  testing::ScopedPortFill<SyncNoticeShellPort> shell;
  testing::ScopedPortFill<common::BackendUserDataPort> account;
};

TEST_F(SyncFailureNoticeTest, AnUnexpectedFailureIsReportedAndShownToStaffWithACopyAction) {
  show(scriptFailure());
  ASSERT_EQ(reporter->errors.size(), 1u);
  EXPECT_EQ(reporter->errors[0].kind, "non-fatal");
  EXPECT_EQ(reporter->errors[0].reason, "user-data sync failed (syncAll): Parse 141: abc");
  EXPECT_EQ(reporter->errors[0].stack, "#0 syncAll");
  EXPECT_EQ(reporter->keys["sync_phase"], "syncAll");
  EXPECT_EQ(reporter->keys["sync_reason"], "Parse 141: abc");
  EXPECT_EQ(banners, 1);
  ASSERT_EQ(notices, std::vector<std::string>{"Sync[syncAll] CloudRequestException: Parse 141: abc"});
  EXPECT_EQ(copies[0], notices[0] + "\n#0 syncAll");
}

TEST_F(SyncFailureNoticeTest, BeforeCrashReportingIsReadyTheFailureGoesToTheStartUpErrorLog) {
  platform::services::setCrashReportingReady(false);
  testing::LogCapture log;
  show(scriptFailure());
  ASSERT_EQ(reporter->errors.size(), 1u);
  EXPECT_EQ(reporter->errors[0].kind, "sync");
  EXPECT_EQ(reporter->errors[0].reason, "user-data sync failed (syncAll): Parse 141: abc");
  EXPECT_TRUE(log.contains("Sync error [syncAll]: Parse 141: abc\nCloudRequestException: "));
}

TEST_F(SyncFailureNoticeTest, AnExpectedFailureIsOnlyLoggedAndATransientOneShowsStaffNothing) {
  testing::LogCapture log;
  show(unavailable(), "Parse 503: busy");
  EXPECT_TRUE(log.contains("Suppressed expected sync failure [syncAll]: Parse 503: busy"));
  EXPECT_TRUE(reporter->errors.empty());
  EXPECT_EQ(banners, 1);
  EXPECT_TRUE(notices.empty());
}

TEST_F(SyncFailureNoticeTest, TheSameStaffTextShowsOnceInThirtyMinutes) {
  show(scriptFailure());
  now += 29min;
  show(scriptFailure());
  EXPECT_EQ(notices.size(), 1u);
  show(scriptFailure(), "Parse 141: other");
  EXPECT_EQ(notices.size(), 2u) << "a different text shows at once";
  show(scriptFailure());
  EXPECT_EQ(notices.size(), 3u) << "the last text is the other one now";
  now += 30min;
  show(scriptFailure());
  EXPECT_EQ(notices.size(), 4u);
  EXPECT_EQ(banners, 5);
}

TEST_F(SyncFailureNoticeTest, NoBannerOrNoticeInTheBackgroundRightAfterResumingOrOffline) {
  struct Case {
    const char* name;
    std::optional<AppForeground> foreground;
    bool offline;
    int banners;
  };
  const Case cases[] = {
      {"in the background", AppForeground{.resumed = false}, false, 0},
      {"resumed 14 s ago", AppForeground{.resumed = true, .resumedAt = now - 14s}, false, 0},
      {"resumed 15 s ago", AppForeground{.resumed = true, .resumedAt = now - 15s}, false, 1},
      {"lifecycle unknown", std::nullopt, false, 1},
      {"offline", AppForeground{.resumed = true}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    banners = 0;
    notices.clear();
    foreground = c.foreground;
    offline = c.offline;
    SyncFailureNotice fresh{[this] { return now; }};
    fresh.show(scriptFailure(), "", "syncKind", "Parse 141: abc");
    EXPECT_EQ(banners, c.banners);
    EXPECT_EQ(notices.size(), static_cast<std::size_t>(c.banners));
    EXPECT_EQ(reporter->errors.empty(), false) << "the failure is recorded in every case";
  }
}

TEST_F(SyncFailureNoticeTest, OnlyStaffSeeTheTechnicalText) {
  user->level = 20;
  show(scriptFailure());
  EXPECT_EQ(banners, 1);
  EXPECT_TRUE(notices.empty());
  user.reset();
  show(scriptFailure());
  EXPECT_EQ(banners, 2);
  EXPECT_TRUE(notices.empty());
}

TEST_F(SyncFailureNoticeTest, ReportingGoesThroughTheHookOnlyWhenOneIsSet) {
  reportSyncFailure(scriptFailure(), "", "syncPending", "Parse 141: abc");
  EXPECT_TRUE(reporter->errors.empty());

  std::vector<std::string> phases;
  const SyncFailureHook previous = setSyncFailureHook(
      [&](const std::exception_ptr&, const std::string&, const std::string& phase, const std::string&) {
        phases.push_back(phase);
      });
  reportSyncFailure(scriptFailure(), "", "syncPending", "Parse 141: abc");
  setSyncFailureHook(previous);
  EXPECT_EQ(phases, std::vector<std::string>{"syncPending"});
}

}  // namespace
}  // namespace orvane::user_data
