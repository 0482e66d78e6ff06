#include "platform/services/report_identity.h"

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/task_runner.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;

const platform::services::ReportIdentity kSignedIn{.userId = "u8Xk2",
                                                   .userName = "mara",
                                                   .deviceId = "dev-41f0",
                                                   .systemVersion = "Debian GNU/Linux 12",
                                                   .appVersion = "2.4.1 (311)"};

class ReportIdentityTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::services::setReportIdentityProvider({}); }
};

TEST_F(ReportIdentityTest, NothingWithoutAProvider) {
  EXPECT_EQ(runTask(platform::services::resolveReportIdentity()), std::nullopt);
  platform::services::setReportIdentityProvider([]() -> QCoro::Task<platform::services::ReportIdentity> { co_return kSignedIn; });
  platform::services::setReportIdentityProvider({});
  EXPECT_EQ(runTask(platform::services::resolveReportIdentity()), std::nullopt) << "removed again";
}

TEST_F(ReportIdentityTest, TheProvidersIdentityOrTheReasonItFailed) {
  struct Case {
    const char* name;
    platform::services::ReportIdentityProvider provider;
    platform::services::ReportIdentity expected;
  };
  const std::vector<Case> cases = {
      {"answers after a wait",
       []() -> QCoro::Task<platform::services::ReportIdentity> {
         QTimer timer;
         timer.setSingleShot(true);
         timer.start(1);
         co_await timer;
         co_return kSignedIn;
       },
       kSignedIn},
      {"fails while building",
       []() -> QCoro::Task<platform::services::ReportIdentity> {
         throw std::runtime_error("account store locked");
         co_return kSignedIn;
       },
       {.userId = "unresolved (account store locked)"}},
      {"fails before it starts", []() -> QCoro::Task<platform::services::ReportIdentity> { throw std::logic_error("no session"); },
       {.userId = "unresolved (no session)"}},
      {"fails with something not an exception",
       []() -> QCoro::Task<platform::services::ReportIdentity> {
         throw 42;
         co_return kSignedIn;
       },
       {.userId = "unresolved (unknown error)"}},
  };
  for (const auto& c : cases) {
    platform::services::setReportIdentityProvider(c.provider);
    const auto identity = runTask(platform::services::resolveReportIdentity());
    ASSERT_TRUE(identity.has_value()) << c.name;
    EXPECT_EQ(*identity, c.expected) << c.name << ": " << identity->userId.toStdString();
  }
}

}  // namespace
}  // namespace orvane::common
