/*
 * Tests the update check that a host offers over its software-update channel, and the app-level
 * check that chooses between that service and the published version. A fake channel handler
 * answers and logs the methods asked, which shows how often the host is really consulted. The
 * availability answer is remembered for the whole process, so it is reset around each test and
 * whenever a test changes the host's answer to it.
 */
#include "home/update_check/software_update_check.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "home/update_check/app_update_check.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/platform_error.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// A host's software-update channel that answers as a test says and records
// the methods asked.
class SoftwareUpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSoftwareUpdateAvailabilityForTesting(); }
  void TearDown() override {
    // The handler captures the fixture, so it is removed before the fixture is destroyed.
    platform::ChannelRegistry::instance().setMethodHandler(platform::kSoftwareUpdateChannel, {});
    resetSoftwareUpdateAvailabilityForTesting();
  }
  void answer(std::function<json(const std::string&)> reply) {
    platform::ChannelRegistry::instance().setMethodHandler(
        platform::kSoftwareUpdateChannel,
        [this, reply](const std::string& method, const json&) -> QCoro::Task<json> {
          asked.push_back(method);
          // If reply throws, the exception travels through the task to the code awaiting the
          // channel.
          co_return reply(method);
        });
  }
  std::vector<std::string> asked;
};

TEST_F(SoftwareUpdateCheckTest, TheHostsAnswerDecidesAndOddAnswersMeanNoService) {
  struct Case {
    const char* what;
    std::function<json(const std::string&)> reply;
    bool available;
  };
  // Only a JSON true means the service is there. Other values and both kinds of exception give
  // false rather than an error.
  const std::vector<Case> cases{
      {"true", [](const std::string&) { return json(true); }, true},
      {"false", [](const std::string&) { return json(false); }, false},
      {"no answer", [](const std::string&) { return json(); }, false},
      {"a text", [](const std::string&) { return json("yes"); }, false},
      {"a platform error",
       [](const std::string&) -> json { throw platform::PlatformError("updater", "the updater is broken"); }, false},
      {"not implemented", [](const std::string&) -> json { throw platform::NotImplemented(); }, false},
  };
  for (const Case& c : cases) {
    answer(c.reply);
    // querySoftwareUpdateAvailable asks the host on each call, so the rows need no reset between
    // them.
    EXPECT_EQ(runTask(querySoftwareUpdateAvailable()), c.available) << c.what;
  }
}

TEST_F(SoftwareUpdateCheckTest, WithoutTheChannelNothingIsOfferedAndTheHostIsAskedOnce) {
  answer([](const std::string&) -> json { throw platform::NotImplemented(); });
  EXPECT_FALSE(runTask(isSoftwareUpdateAvailable()));
  EXPECT_FALSE(runTask(checkForSoftwareUpdates()));
  EXPECT_FALSE(runTask(checkForSoftwareUpdates()));
  // Three calls lead to one question, and checkForUpdates is never sent because the remembered
  // answer is no.
  EXPECT_EQ(asked, (std::vector<std::string>{"isAvailable"}));
}

TEST_F(SoftwareUpdateCheckTest, CallsWhileTheFirstQuestionWaitsShareItsAnswer) {
  answer([](const std::string&) { return json(true); });
  auto first = isSoftwareUpdateAvailable();
  // Started before the first task has been awaited, so it has to join the open question instead of
  // sending its own.
  auto second = isSoftwareUpdateAvailable();
  EXPECT_TRUE(runTask(std::move(first)));
  EXPECT_TRUE(runTask(std::move(second)));
  EXPECT_TRUE(runTask(isSoftwareUpdateAvailable()));
  EXPECT_EQ(asked, (std::vector<std::string>{"isAvailable"}));
}

TEST_F(SoftwareUpdateCheckTest, AHostWithTheServiceRunsItsCheckAndAFailedCheckIsFalse) {
  answer([](const std::string& method) -> json {
    if (method == "checkForUpdates") throw platform::PlatformError("busy", "a check is running");
    return true;
  });
  // The host reports the service as available, then refuses the check itself; that failure comes
  // back as false instead of an exception.
  EXPECT_FALSE(runTask(checkForSoftwareUpdates()));
  answer([](const std::string&) { return json(true); });
  EXPECT_TRUE(runTask(checkForSoftwareUpdates()));
  // isAvailable appears once: the failed check did not discard the remembered availability, so the
  // second attempt went straight to checkForUpdates.
  EXPECT_EQ(asked, (std::vector<std::string>{"isAvailable", "checkForUpdates", "checkForUpdates"}));
}

TEST_F(SoftwareUpdateCheckTest, TheAppCheckUsesTheHostOrThePublishedVersionOrNothing) {
  answer([](const std::string&) { return json(true); });
  // With the host's service present no view is needed, so null is accepted. A manual check is
  // passed to the host, while an automatic one is left to it.
  EXPECT_EQ(runTask(checkForAppUpdate(nullptr, true)), UpdateCheckOutcome::offered);
  EXPECT_EQ(runTask(checkForAppUpdate(nullptr, false)), UpdateCheckOutcome::upToDate) << "the host checks by itself";

  // Without the reset the remembered yes would hide the new answer.
  resetSoftwareUpdateAvailabilityForTesting();
  answer([](const std::string&) { return json(false); });
  EXPECT_EQ(runTask(checkForAppUpdate(nullptr, true)), std::nullopt) << "nothing to check with";
  QWidget view;
  // Fills the port that was empty a moment ago, with an outcome not seen earlier in this test, so
  // the last expectation proves that the port's answer is passed on unchanged.
  orvane::testing::ScopedPortFill<AppUpdateVersionPort> published(appUpdateVersionPort, [](auto& port) {
    port.checkPublishedVersion = [](const QWidget*, bool) -> QCoro::Task<UpdateCheckOutcome> {
      co_return UpdateCheckOutcome::readyToInstall;
    };
  });
  EXPECT_EQ(runTask(checkForAppUpdate(&view, true)), UpdateCheckOutcome::readyToInstall);
}

}  // namespace
}  // namespace orvane::home
