/*
 * Covers the check that compares the newest published build with the installed one and offers it
 * to the user. A local server answers the record query, and the check turns the result into an
 * UpdateCheckOutcome, with failures kept apart from being up to date. The code and time of the
 * last prompt live in the preferences and keep automatic checks quiet for a while, so the fixture
 * clears them before each test. Opening the download link is tested apart from the prompt, through
 * a launcher that records what it is given.
 */
#include "home/update_check/published_update_check.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "base/date_time.h"
#include "common/backend/backend_settings.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "home/update_check/update_prompt_memory.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/recording_url_launcher.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

constexpr std::int64_t kHourMs = 3'600'000;

std::int64_t nowMs() { return base::DateTime::now().millisecondsSinceEpoch(); }

// Writes the two values wasPromptedRecently reads, as if a prompt for this code had been shown at
// that time.
void storePrompt(std::int64_t code, std::int64_t atMs) {
  platform::Preferences::instance().setInt(kUpdateLastPromptCode, code);
  platform::Preferences::instance().setInt(kUpdateLastPromptMs, atMs);
}

// The limit is exclusive: a prompt 71 hours old still silences its code, one 72 hours old no
// longer does. The stored code has to match as well, so 58 is not held back by a prompt for 57.
TEST(UpdatePromptMemoryTest, TheSameCodeStaysQuietForSeventyTwoHoursAfterItsPrompt) {
  const struct {
    std::int64_t storedCode;
    std::int64_t hoursAgo;
    std::int64_t askedCode;
    bool recent;
  } cases[] = {
      {57, 71, 57, true},
      {57, 72, 57, false},
      {57, 1, 58, false},   // a newer code is prompted at once
      {57, -5, 57, false},  // the clock was set back before the prompt
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hoursAgo);
    // Negative hours put the prompt into the future: -5 stores a time five hours from now, which
    // must not count as recent.
    storePrompt(c.storedCode, nowMs() - c.hoursAgo * kHourMs);
    EXPECT_EQ(wasPromptedRecently(c.askedCode), c.recent);
  }
  // The last row left code 57 stored, so the missing time alone makes the answer false.
  platform::Preferences::instance().remove(kUpdateLastPromptMs);
  EXPECT_FALSE(wasPromptedRecently(57)) << "no time stored";
}

TEST(UpdatePromptMemoryTest, RememberingStoresCodeAndTimeAndTellsTheListener) {
  int told = 0;
  setUpdatePromptListener([&] { ++told; });
  const std::int64_t before = nowMs();
  rememberUpdatePrompt(91);
  // The listener holds a reference to a local variable and would dangle in later tests if it
  // stayed set.
  setUpdatePromptListener({});
  EXPECT_EQ(platform::Preferences::instance().getInt(kUpdateLastPromptCode), 91);
  // The clock was read before the call, which makes that reading a lower bound for the stored
  // time.
  EXPECT_GE(*platform::Preferences::instance().getInt(kUpdateLastPromptMs), before);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(wasPromptedRecently(91));
}

// Points the backend endpoint at a local server and forgets any earlier prompt. The preferences
// are shared by the whole process, so a prompt stored by another test could otherwise silence an
// offer here.
class PublishedUpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setString(common::kBackendEndpointKey, server.url(""));
    platform::Preferences::instance().remove(kUpdateLastPromptCode);
    platform::Preferences::instance().remove(kUpdateLastPromptMs);
  }
  // Publishes a single record with this code, version 9.0 and one download link.
  void answerCode(std::int64_t code) {
    server.route("GET", "/classes/Update",
                 {.headers = {{"Content-Type", "application/json"}},
                  .body = R"({"results": [{"versionCode": )" + std::to_string(code) +
                          R"(, "version": "9.0", "file": "https://example.invalid/a.zip"}]})"});
  }
  LocalHttpServer server;
};

TEST_F(PublishedUpdateCheckTest, TheQueryAsksForTheNewestBuildOfThisPackageAndMarket) {
  answerCode(5);
  const auto record = runTask(fetchLatestUpdateRecord("com.example.app", "macos"));
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->versionCode, 5);
  ASSERT_FALSE(server.requests().empty());
  const std::string& query = server.requests().back().query;
  // These look for fragments of the raw query string, so the order of the parameters does not
  // matter.
  EXPECT_NE(query.find("order=-versionCode"), std::string::npos) << query;
  EXPECT_NE(query.find("limit=1"), std::string::npos) << query;
  EXPECT_NE(query.find("macos"), std::string::npos) << query;
}

// Three kinds of failure are told apart: no answer at all, an error status, and a successful
// status whose body is not a list of results.
TEST_F(PublishedUpdateCheckTest, AFailedQueryIsAFailureWithItsReasonAndNeverUpToDate) {
  const struct {
    const char* what;
    bool serverAnswers;
    int status;
    const char* body;
    UpdateQueryErrorKind kind;
  } cases[] = {
      {"no server", false, 200, "", UpdateQueryErrorKind::unreachable},
      {"a server error", true, 500, "{}", UpdateQueryErrorKind::refused},
      {"not JSON", true, 200, "not json", UpdateQueryErrorKind::unreadable},
      {"no results list", true, 200, R"({"error": "x"})", UpdateQueryErrorKind::unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string endpoint =
        c.serverAnswers ? server.url("") : "http://127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort());
    platform::Preferences::instance().setString(common::kBackendEndpointKey, endpoint);
    // For the "no server" case this route is never asked, because the endpoint above points to an
    // unused port.
    server.route("GET", "/classes/Update", {.status = c.status, .body = c.body});
    try {
      runTask(fetchLatestUpdateRecord("p", "macos"));
      ADD_FAILURE() << "the query did not fail";
    } catch (const UpdateQueryError& error) {
      EXPECT_EQ(error.kind(), c.kind) << error.what();
    }
    QWidget hidden;
    // The check folds all three kinds into one outcome. It must not be upToDate, or a broken
    // backend would look like a current installation.
    EXPECT_EQ(runTask(checkPublishedVersion(&hidden, true)), UpdateCheckOutcome::unreachable);
  }
}

TEST_F(PublishedUpdateCheckTest, ABackendWithoutARecordIsUpToDate) {
  server.route("GET", "/classes/Update",
               {.headers = {{"Content-Type", "application/json"}}, .body = R"({"results": []})"});
  // An empty list is an answer, not an error: the fetch returns no record and does not throw.
  EXPECT_FALSE(runTask(fetchLatestUpdateRecord("p", "macos")).has_value());
  QWidget hidden;
  EXPECT_EQ(runTask(checkPublishedVersion(&hidden, true)), UpdateCheckOutcome::upToDate);
}

TEST_F(PublishedUpdateCheckTest, ABuildThatIsNotNewerIsUpToDateAndPromptsNothing) {
  const std::int64_t installed = std::stoll(ORVANE_TEST_BUILD_NUMBER);
  // The published code equals the installed one, the closest case that is still not newer.
  answerCode(installed);
  QWidget hidden;
  EXPECT_EQ(runTask(checkPublishedVersion(&hidden, true)), UpdateCheckOutcome::upToDate);
  // Nothing was prompted, so no code may be remembered; otherwise the memory would record an offer
  // the user never saw.
  EXPECT_FALSE(platform::Preferences::instance().getInt(kUpdateLastPromptCode).has_value());
}

TEST_F(PublishedUpdateCheckTest, ANewerBuildIsOfferedUnlessItsPromptIsRecentAndTheCheckAutomatic) {
  // One above the installed build is the smallest step that counts as newer.
  const std::int64_t newer = std::stoll(ORVANE_TEST_BUILD_NUMBER) + 1;
  answerCode(newer);
  QWidget hidden;  // not shown: no prompt, nothing remembered
  // The outcome is offered even though the hidden view gets no prompt, so it tells that a newer
  // build exists, not that a dialog was seen.
  EXPECT_EQ(runTask(checkPublishedVersion(&hidden, false)), UpdateCheckOutcome::offered);
  EXPECT_FALSE(platform::Preferences::instance().getInt(kUpdateLastPromptCode).has_value());
  // One hour is well inside the quiet period, so the automatic check that follows reports upToDate
  // although a newer build is published.
  storePrompt(newer, nowMs() - kHourMs);
  EXPECT_EQ(runTask(checkPublishedVersion(&hidden, false)), UpdateCheckOutcome::upToDate);
  EXPECT_EQ(runTask(checkPublishedVersion(&hidden, true)), UpdateCheckOutcome::offered)
      << "a manual check always offers";
}

TEST_F(PublishedUpdateCheckTest, ReachableLinksAnswerHeadOrARangedGet) {
  server.route("HEAD", "/ok", {.status = 200});
  // This path has no HEAD route, so its success comes from the GET, and the partial content status
  // 206 counts as reachable.
  server.route("GET", "/ranged", {.status = 206, .body = "x"});
  // Both methods answer 404, so the second attempt cannot rescue the link.
  server.route("HEAD", "/gone", {.status = 404});
  server.route("GET", "/gone", {.status = 404});
  EXPECT_TRUE(runTask(isUpdateLinkReachable(server.url("/ok"))));
  EXPECT_TRUE(runTask(isUpdateLinkReachable(server.url("/ranged"))));
  EXPECT_FALSE(runTask(isUpdateLinkReachable(server.url("/gone"))));
  // A text that is not a web address is unreachable rather than an error.
  EXPECT_FALSE(runTask(isUpdateLinkReachable("no scheme here")));
}

TEST_F(PublishedUpdateCheckTest, OnlyAWebDownloadLinkReachesTheBrowser) {
  server.route("HEAD", "/ok", {.status = 200});
  orvane::testing::RecordingUrlLauncher launcher;
  // A script, a local file and an app link: none of them is a web address, so none may be handed
  // to the launcher.
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "orvane://open?ca=1,2"}) {
    runTask(openUpdateDownload({{link}}));
  }
  EXPECT_TRUE(launcher.opened().empty());
  // The first group is passed over and the search goes on to the next one, whose link is a web
  // address that answers.
  runTask(openUpdateDownload({{"file:///etc/passwd"}, {server.url("/ok")}}));
  EXPECT_EQ(launcher.opened(),
            (std::vector<orvane::testing::RecordingUrlLauncher::Opened>{{server.url("/ok"), "_blank"}}));
}

TEST_F(PublishedUpdateCheckTest, TheOfferShowsTheIconTheVersionAndItsTwoButtons) {
  const std::int64_t newer = std::stoll(ORVANE_TEST_BUILD_NUMBER) + 1;
  server.route("GET", "/classes/Update",
               {.headers = {{"Content-Type", "application/json"}},
                .body = R"({"results": [{"versionCode": )" + std::to_string(newer) +
                        R"(, "version": "9.0", "file": "https://example.invalid/a.zip"}]})"});
  platform::ui::Navigator navigator;
  // The prompt is built below this navigator, so the theme and localizations are provided on it
  // before anything is pushed.
  platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&navigator, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  navigator.resize(480, 640);
  navigator.show();
  auto* home = new QWidget;
  platform::runDetached(
      navigator.push(std::make_unique<platform::ui::DialogRoute>(home, platform::ui::RouteSettings{.name = "home"})));
  // A view that is not shown gets no prompt, so the page has to be visible before the check runs.
  ASSERT_TRUE(orvane::testing::runLoopUntil([home] { return home->isVisible(); }));
  orvane::testing::RecordingUrlLauncher launcher;
  // The check answers without waiting for the user's choice; the prompt is still open afterwards
  // and has to be waited for separately.
  EXPECT_EQ(runTask(checkPublishedVersion(home, true)), UpdateCheckOutcome::offered);
  QWidget* prompt = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    prompt = navigator.findChild<QWidget*>("updatePrompt");
    return prompt != nullptr && prompt->isVisible();
  }));
  const auto* icon = prompt->findChild<QLabel*>("updatePromptIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->pixmap().size(), QSize(40, 40));
  // The corner pixel is fully transparent and one near the middle of the top edge is opaque, which
  // shows both the rounding and that an image was really drawn.
  EXPECT_EQ(icon->pixmap().toImage().pixelColor(0, 0).alpha(), 0) << "rounded corners";
  EXPECT_EQ(icon->pixmap().toImage().pixelColor(20, 8).alpha(), 255) << "the bundled icon";
  // The message uses the version joined to the code, so version 9.0 with code 58 would read
  // "9.0+58".
  const std::string label = "9.0+" + std::to_string(newer);
  EXPECT_EQ(prompt->findChild<QLabel*>("updatePromptMessage")->text().toStdString(),
            "Please tap \"Update\" to update to version " + label + ".");
  EXPECT_EQ(prompt->findChild<QPushButton*>("updatePromptCancel")->text(), "Cancel");
  EXPECT_EQ(prompt->findChild<QPushButton*>("updatePromptUpdate")->text(), "Update");
  orvane::testing::runLoopFor(std::chrono::milliseconds(400));  // the dialog finishes coming in
  navigator.grab().save(common::testing::snapshotDir() + "/update_offer.png");
  prompt->findChild<QPushButton*>("updatePromptCancel")->click();
  // The prompt's route is gone once the home page is current again.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return navigator.currentRoute()->page() == home; }));
  EXPECT_TRUE(launcher.opened().empty()) << "cancel opens nothing";
}

}  // namespace
}  // namespace orvane::home
