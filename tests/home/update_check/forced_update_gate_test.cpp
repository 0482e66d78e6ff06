/*
 * Exercises the forced update check end to end against a local HTTP server: a policy is fetched,
 * stored in the preferences, compared with the installed build and, if it forces an update, shown
 * as a blocking dialog on a navigator. The gate keeps its state for the whole process, so the
 * fixture resets it before and after each test. Quit really ends the process, so that path runs in
 * a child process.
 */
#include "home/update_check/forced_update_gate.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "common/l10n/message_lookup.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/navigator.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/child_test_process.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/forced_update/update_policy_fetch.h"

namespace orvane::home {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using user_data::ForcedUpdatePolicy;

// Set by the parent test alone, so that an ordinary run of the suite skips QuitChild instead of
// being ended by it.
constexpr const char* kChildVariable = "ORVANE_FORCED_UPDATE_QUIT_CHILD";
// Policies are written relative to this number, so the tests hold for whatever build number is
// configured.
const std::int64_t kInstalled = std::stoll(ORVANE_TEST_BUILD_NUMBER);

// Gives each test a server that plays the backend and a visible navigator with one "home" route.
// The navigator is declared after the server and therefore destroyed before it.
class ForcedUpdateGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetForcedUpdateGateForTesting();
    // The fetch reads its endpoint from the preferences, which is how requests reach the local
    // server.
    platform::Preferences::instance().setString(common::kBackendEndpointKey, server.url(""));
    const auto locale = common::parseLocaleName("en");
    // The dialog texts checked below are the English ones, looked up through this scope.
    common::LocalizationScope::provide(&navigator, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    navigator.resize(800, 600);
    navigator.show();
    platform::runDetached(navigator.push(
        std::make_unique<platform::ui::DialogRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"})));
  }
  void TearDown() override { resetForcedUpdateGateForTesting(); }

  void answer(const std::string& body, int status = 200) {
    server.route("GET", "/classes/Update", {.status = status, .body = body});
  }
  // One policy row for the installed build's package and market.
  void answerPolicy(const nlohmann::json& row) { answer(nlohmann::json{{"results", {row}}}.dump()); }
  std::string topRoute() const {
    return navigator.currentRoute() != nullptr ? navigator.currentRoute()->name() : "";
  }
  // The dialog's route may arrive after the check has answered, so this runs the event loop for up
  // to five seconds until it is on top.
  bool dialogOnTop() { return testing::runLoopUntil([&] { return topRoute() == kForcedUpdateRouteName; }, std::chrono::seconds(5)); }

  LocalHttpServer server;
  platform::ui::Navigator navigator;
};

TEST_F(ForcedUpdateGateTest, ThePolicyQueryAsksForTheNewestRowAndReadsItLeniently) {
  answerPolicy({{"versionCode", 60},
                {"version", "2.4.1"},
                {"forceVersionCodes", {55, "56", 57.9, "x", true}},
                {"forceMessage", "Please update"}});
  const auto policy = runTask(user_data::fetchUpdatePolicy("com.example.app", "macos"));
  ASSERT_TRUE(policy);
  EXPECT_EQ(policy->latestBuild, 60);
  // 55 is taken as it is, "56" is parsed from text and 57.9 is truncated to 57; "x" and true are
  // dropped without failing the policy.
  EXPECT_EQ(policy->forcedBuilds, (std::set<std::int64_t>{55, 56, 57}));
  // A plain text is filed under "default", the entry used for locales without a message of their
  // own.
  EXPECT_EQ(policy->messages, (std::map<std::string, std::string>{{"default", "Please update"}}));
  const QUrlQuery query(QString::fromStdString(server.requests().back().query));
  // Compared as parsed JSON, so the order of the keys in the query does not matter.
  EXPECT_EQ(nlohmann::json::parse(query.queryItemValue("where", QUrl::FullyDecoded).toStdString()),
            (nlohmann::json{{"packageName", "com.example.app"}, {"marketName", "macos"}}));
  EXPECT_EQ(query.queryItemValue("order", QUrl::FullyDecoded), "-versionCode");
  EXPECT_EQ(query.queryItemValue("limit"), "1");
  EXPECT_EQ(query.queryItemValue("keys", QUrl::FullyDecoded),
            "versionCode,version,minVersionCode,forceVersionCodes,forceMessage,forceExit");
  // The policy request carries no session token.
  EXPECT_EQ(server.requests().back().header("X-Parse-Session-Token"), std::nullopt);
}

TEST_F(ForcedUpdateGateTest, AnEmptyAnswerIsTheEmptyPolicyAndFailuresAreNone) {
  answer(R"({"results":[]})");
  // No rows is a successful answer that forces nothing. It must differ from nullopt, which stands
  // for a failed fetch and sends the gate to its stored policy.
  EXPECT_EQ(runTask(user_data::fetchUpdatePolicy("p", "macos")), ForcedUpdatePolicy{});
  // The first body would be valid, so its 500 status alone makes it a failure. The last row is an
  // object but lacks a versionCode.
  for (const auto& [body, status] : std::vector<std::pair<std::string, int>>{{R"({"results":[]})", 500},
                                                                            {"not json", 200},
                                                                            {R"({"results":"x"})", 200},
                                                                            {R"([])", 200},
                                                                            {R"({"results":[7]})", 200},
                                                                            {R"({"results":[{"version":"1"}]})", 200}}) {
    answer(body, status);
    EXPECT_EQ(runTask(user_data::fetchUpdatePolicy("p", "macos")), std::nullopt) << body << " " << status;
  }
  // Nobody listens on this port, so the request fails without any HTTP answer.
  platform::Preferences::instance().setString(common::kBackendEndpointKey,
                                              "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
  EXPECT_EQ(runTask(user_data::fetchUpdatePolicy("p", "macos")), std::nullopt);
}

TEST_F(ForcedUpdateGateTest, AForcedBuildGetsTheBlockingDialogOnceAndBackDoesNotCloseIt) {
  // forceExit forces every build older than the newest; the installed one is ten behind.
  answerPolicy({{"versionCode", kInstalled + 10}, {"version", "9.1"}, {"forceExit", true}});
  EXPECT_TRUE(runTask(checkForcedUpdate(&navigator, true)));
  ASSERT_TRUE(dialogOnTop());
  EXPECT_TRUE(forcedUpdateDialogShown());
  auto* message = navigator.findChild<QLabel*>("forcedUpdateMessage");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text().toStdString(), "This version of Orvane Zuzur is no longer supported. Update to 9.1+" +
                                               std::to_string(kInstalled + 10) + " to keep using it.");
  // The dialog refuses to be popped, so the back action leaves it on top.
  EXPECT_FALSE(runTask(navigator.maybePop()));
  EXPECT_EQ(topRoute(), kForcedUpdateRouteName);
  // The policy and its market are kept for a start without the backend.
  EXPECT_EQ(platform::Preferences::instance().getString(kForcedUpdateMarketKey), "macos");
  EXPECT_EQ(user_data::decodeForcedUpdatePolicy(*platform::Preferences::instance().getString(kForcedUpdatePolicyKey))
                ->latestBuild,
            kInstalled + 10);
  // A second check while it is shown only answers.
  EXPECT_TRUE(runTask(checkForcedUpdate(&navigator, true)));
  // These are "home" and a single dialog; the second check did not stack another one.
  EXPECT_EQ(navigator.routes().size(), 2u);
}

TEST_F(ForcedUpdateGateTest, TheDialogClosesWhenALaterCheckNoLongerForces) {
  // Here the minimum does the forcing: the installed build is one below minVersionCode, and
  // forceExit is not set.
  answerPolicy({{"versionCode", kInstalled + 10}, {"minVersionCode", kInstalled + 1}});
  ASSERT_TRUE(runTask(checkForcedUpdate(&navigator, true)));
  ASSERT_TRUE(dialogOnTop());
  // The empty policy forces nothing, so this check has to withdraw the dialog that is already
  // open.
  answer(R"({"results":[]})");
  EXPECT_FALSE(runTask(checkForcedUpdate(&navigator, true)));
  EXPECT_FALSE(forcedUpdateDialogShown());
  // The shown flag drops with the check itself, while the route may need the event loop before it
  // is gone.
  EXPECT_TRUE(testing::runLoopUntil([&] { return topRoute() == "home"; }, std::chrono::seconds(5)));
}

TEST_F(ForcedUpdateGateTest, AResumeWithinTenMinutesAsksNothingAndAFailureFallsBackToTheStoredPolicy) {
  answerPolicy({{"versionCode", kInstalled}, {"forceExit", true}});  // the installed build is the newest
  EXPECT_FALSE(runTask(checkForcedUpdate(&navigator, true)));
  const std::size_t asked = server.requests().size();
  // Passing true asks the server even if a policy was just fetched, as the test above relies on;
  // false is content with the fresh one.
  EXPECT_FALSE(runTask(checkForcedUpdate(&navigator, false)));
  EXPECT_EQ(server.requests().size(), asked) << "a fresh policy is not asked for again";

  // A later run whose fetch fails decides on what the last one stored, for
  // the same market only.
  resetForcedUpdateGateForTesting();
  // The installed build is one older than the stored newest and all older builds are forced, so
  // this policy forces an update wherever it is applied.
  platform::Preferences::instance().setString(
      kForcedUpdatePolicyKey, user_data::encodeForcedUpdatePolicy({.latestBuild = kInstalled + 1, .forceAllOlder = true}));
  answer("{}", 503);
  platform::Preferences::instance().setString(kForcedUpdateMarketKey, "android");
  EXPECT_FALSE(runTask(checkForcedUpdate(&navigator, false)));
  platform::Preferences::instance().setString(kForcedUpdateMarketKey, "macos");
  // Since the previous call, which answered false, nothing but the market key has changed, so the
  // matching market is what lets the stored policy decide.
  EXPECT_TRUE(runTask(checkForcedUpdate(&navigator, false)));
  EXPECT_TRUE(dialogOnTop());
}

TEST_F(ForcedUpdateGateTest, AStoredMessageForTheLocaleReplacesTheGeneratedOne) {
  const ForcedUpdatePolicy policy{.latestBuild = 60, .messages = {{"default", "Bitte aktualisieren"}, {"fr", " "}}};
  // The view's locale is English and has no entry of its own, so the default text is chosen.
  EXPECT_EQ(forcedUpdateMessage(&navigator, policy).toStdString(), "Bitte aktualisieren");
  // Without stored messages the generated sentence is used, and without a version it names the
  // bare build number.
  EXPECT_EQ(forcedUpdateMessage(&navigator, {.latestBuild = 60}).toStdString(),
            "This version of Orvane Zuzur is no longer supported. Update to 60 to keep using it.");
}

TEST_F(ForcedUpdateGateTest, WithoutItsViewTheGateShowsNothing) {
  answerPolicy({{"versionCode", kInstalled + 10}, {"forceExit", true}});
  auto* context = new QWidget(&navigator);
  // A QCoro task starts running when it is called, so the widget is deleted while the check is
  // still under way. The policy would force an update, so the false answer comes from the missing
  // view.
  QCoro::Task<bool> checking = checkForcedUpdate(context, true);
  delete context;
  EXPECT_FALSE(runTask(std::move(checking)));
  EXPECT_FALSE(forcedUpdateDialogShown());
}

// Run by the test below in a process of its own: shows the dialog and
// presses "Quit".
TEST_F(ForcedUpdateGateTest, QuitChild) {
  if (std::getenv(kChildVariable) == nullptr) GTEST_SKIP() << "run as a child process only";
  showForcedUpdateDialog(&navigator, {.latestBuild = kInstalled + 1, .forceAllOlder = true}, "p", "macos");
  ASSERT_TRUE(dialogOnTop());
  auto* quit = navigator.findChild<QPushButton*>("forcedUpdateQuit");
  ASSERT_NE(quit, nullptr);
  std::printf("shown 1\n");
  // The report must leave the buffer before the click ends the process, because the parent waits
  // for it.
  std::fflush(stdout);
  QTest::mouseClick(quit, Qt::LeftButton);
  // Reached only if the click returns, which means the process is still alive.
  ADD_FAILURE() << "Quit did not end the process";
}

TEST(ForcedUpdateQuitTest, QuitEndsTheProcessWithStatusZero) {
  orvane::testing::ChildTestProcess child;
  ASSERT_TRUE(child.start("ForcedUpdateGateTest.QuitChild", {{kChildVariable, "1"}}));
  // Waiting for the report first separates a dialog that did not appear from a Quit that did not
  // work.
  ASSERT_TRUE(child.waitForReport("shown", 1, std::chrono::seconds(60))) << child.errorOutput();
  EXPECT_EQ(child.waitForExit(std::chrono::seconds(30)), 0) << child.errorOutput();
}

}  // namespace
}  // namespace orvane::home
