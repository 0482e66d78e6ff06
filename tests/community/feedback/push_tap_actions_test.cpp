// The actions of a tapped push notice and the dialogs of the push flows,
// with the English texts; the dialogs and notices are saved as PNGs.
#include "community/feedback/ui/push_tap_actions.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/sheets/result_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "community/feedback/community_backend.h"
#include "community/feedback/core/feedback_request_error.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/ports.h"
#include "community/feedback/feedback_backend.h"
#include "community/feedback/feedback_push_service.h"
#include "community/feedback/ui/background_notifications_dialog.h"
#include "community/feedback/ui/community_notifications.h"
#include "community/feedback/ui/my_submissions_page.h"
#include "community/feedback/ui/ports.h"
#include "community/feedback/ui/public_post_page.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/channel_registry.h"
#include "platform/core/preferences.h"
#include "platform/ui/route.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "user_data/account/account_service.h"
#include "support/task_runner.h"
#include "user_data/reminders/notification_settings.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;

// Runs the actions behind tapped push notices, the push dialogs and the switching on of notices in
// a real window with a navigator and a messenger. A test builds a push message through the parser,
// sets the backend's answer on a local server, runs the action to its end and then looks at three
// things: the returned flag, the notice shown and the page on top. A returned true means the push
// is dealt with, even if all the user got was a notice; false means it is not. The fixture signs
// in as "u1", so a push owned by another id is a foreign one.
constexpr const char* kAvailabilityPath = "/parse/functions/orvaneAppUpdateAvailable";
// Used for the push and for the expected request body, so the id has to pass through unchanged.
const std::string kRelease = "0123456789abcdef0123456789abcdef";

// Goes through the parser, so the actions get a message made from the same kind of key and value
// pairs a push carries.
FeedbackPushMessage reply(std::string owner, std::string post = "Post1") {
  return parseFeedbackPushMessage({{"type", "feedback_reply"}, {"ideaId", post}, {"messageId", "m1"}, {"ownerId", owner}});
}
FeedbackPushMessage update(std::string owner) {
  return parseFeedbackPushMessage({{"type", "app_update"}, {"releaseId", kRelease}, {"messageId", "m1"}, {"ownerId", owner}});
}

// The base class supplies the window, the home page, the navigator, the messenger and settle();
// this class adds the backend, the account and the English texts.
class PushTapActionsTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    openMessengerWindow({420, 640}, new common::testing::SizedPage({420, 640}));
    // Provided on the window, above the home page, so that text() and the code under test look up
    // the same strings.
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    platform::Preferences::instance().setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    runTask(signIn("u1"));
    auto& notifier = user_data::accountService().listeners();
    // Listeners hear of the sign-in some time after it. Waiting until the delivered revision has
    // caught up keeps the setup's own notice from arriving in the middle of a test as an account
    // change.
    orvane::testing::runLoopUntil([&] { return notifier.deliveredRevision() == notifier.requestedRevision(); });
  }
  void TearDown() override {
    runTask(user_data::accountService().logout());
    platform::Preferences::instance().remove(common::kBackendEndpointKey);
    MessengerViewTest::TearDown();
  }
  // Empty when no notice is up, so a comparison with "" checks that nothing was said.
  QString shownMessage() const { return messenger->current() ? messenger->current()->text() : QString(); }
  QString text(const char* key) const { return common::viewMessage(home, key); }
  // The backend's answer to "getFeedbackConversation"; `during` runs while
  // the request is in flight.
  void fetchAnswers(std::function<json()> answer, std::function<void()> during = {}) {
    // The handler outlives this call, so it holds its own copies of both functions.
    server.route("POST", "/parse/functions/getFeedbackConversation",
                 [this, answer, during](const orvane::testing::RecordedRequest& request) {
                   // A body without the id is recorded as an empty string rather than throwing
                   // inside the server.
                   fetched.push_back(json::parse(request.body).value("ideaId", ""));
                   // Runs to its end before the answer is built, so the client sees its effects
                   // before it sees the response.
                   if (during) during();
                   return LocalHttpServer::Response{.body = json{{"result", answer()}}.dump()};
                 });
  }
  QWidget* topPage() const {
    const auto routes = navigator->routes();
    return routes.empty() ? nullptr : routes.back()->page();
  }
  // Settles first, so that the picture shows the finished state.
  void snapshot(const char* name) {
    settle();
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/push_" + name + ".png")) << name;
  }

  orvane::testing::ScopedInMemorySecureStore keyring;
  LocalHttpServer server;
  // One id serves as object id, user name and token suffix: "u1" signs in with the token "r:u1".
  static QCoro::Task<> signIn(std::string id) {
    co_await user_data::accountService().adoptCloudUser(
        user_data::CloudUser{.objectId = id, .username = id, .sessionToken = "r:" + id});
    user_data::accountService().listeners().notifyChanged();  // as after a sign-in
  }
  std::vector<std::string> fetched;
};

TEST_F(PushTapActionsTest, AReplyForAnotherAccountIsUnavailableAndHandled) {
  // The server would answer, so an empty `fetched` shows that the owner is compared before
  // anything is requested.
  fetchAnswers([] { return json::object(); });
  EXPECT_TRUE(runTask(openFeedbackReplyFromPush(home, reply("someone-else"))));
  EXPECT_EQ(shownMessage(), text("feedback_push_conversation_unavailable"));
  EXPECT_TRUE(fetched.empty());
  snapshot("reply_unavailable");
}

TEST_F(PushTapActionsTest, FetchFailuresAreToldApart) {
  // A missing post or a refused one is final: code 101, code 119 and a bare 403 count as handled.
  // A 500 or another code such as 141 says nothing about the post, so the push stays unhandled and
  // a different text is shown.
  const struct {
    const char* what;
    int status;
    std::optional<int> code;
    bool handled;
    const char* key;
  } rows[] = {
      {"not found", 404, 101, true, "feedback_push_conversation_unavailable"},
      {"another account", 403, 119, true, "feedback_push_conversation_unavailable"},
      {"forbidden", 403, std::nullopt, true, "feedback_push_conversation_unavailable"},
      {"server failure", 500, std::nullopt, false, "feedback_previous_submissions_error"},
      {"other code", 400, 141, false, "feedback_previous_submissions_error"},
  };
  for (const auto& row : rows) {
    // Takes down the notice of the row before, whose text is often the same and would satisfy the
    // check by itself.
    messenger->hideCurrent();
    json body{{"error", row.what}};
    // Without a code the key is left out altogether, which is not the same as sending null.
    if (row.code) body["code"] = *row.code;
    server.route("POST", "/parse/functions/getFeedbackConversation",
                 LocalHttpServer::Response{.status = row.status, .body = body.dump()});
    EXPECT_EQ(runTask(openFeedbackReplyFromPush(home, reply("u1"))), row.handled) << row.what;
    EXPECT_EQ(shownMessage(), text(row.key)) << row.what;
    EXPECT_EQ(topPage(), home) << row.what;
  }
}

TEST_F(PushTapActionsTest, APublicPostOpensThePostPageAPrivateOneTheFeedbackPage) {
  // The visibility in the answer, not anything in the push, decides which page opens.
  fetchAnswers([] { return json{{"objectId", "Post1"}, {"idea", "Star trails over the lake"}, {"visibility", "public"}}; });
  EXPECT_TRUE(runTask(openFeedbackReplyFromPush(home, reply("u1"))));
  settle();
  EXPECT_EQ(fetched, (std::vector<std::string>{"Post1"}));
  EXPECT_NE(dynamic_cast<PublicPostPage*>(topPage()), nullptr);
  // Back to the home page, so the second half starts from the same place as the first.
  navigator->pop();
  settle();

  std::vector<FeedbackFormPage> forms;
  // Fills the port for this scope only. The page request is recorded and a blank page stands in
  // for the feedback form.
  orvane::testing::ScopedPortFill<FeedbackFormPagePort> formPage(feedbackFormPagePort, [&](auto& port) {
    port.buildPage = [&](FeedbackFormPage page) -> QWidget* {
      forms.push_back(page);
      return new common::testing::SizedPage({420, 640});
    };
  });
  fetchAnswers([] { return json{{"objectId", "Post2"}, {"idea", "My own report"}, {"visibility", "private"}}; });
  EXPECT_TRUE(runTask(openFeedbackReplyFromPush(home, reply("u1", "Post2"))));
  settle();
  // Stops the test here if no form was asked for, as the lines below read the first entry.
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].source, "feedback_push");
  ASSERT_TRUE(forms[0].post);
  EXPECT_EQ(forms[0].post->objectId, "Post2");
  EXPECT_TRUE(forms[0].config.offeredKinds.empty());  // the plain configuration, not the community one
}

TEST_F(PushTapActionsTest, AnAccountChangeWhileLoadingOpensNothing) {
  // The account switches to "u2" while the request for "u1" is in flight. The owner matched at the
  // start, so only a second look after the answer can stop the page from opening.
  fetchAnswers([] { return json{{"objectId", "Post1"}, {"visibility", "public"}}; }, [] { runTask(signIn("u2")); });
  // False and no notice: the push is neither dealt with nor reported to the account that is signed
  // in now.
  EXPECT_FALSE(runTask(openFeedbackReplyFromPush(home, reply("u1"))));
  settle();
  EXPECT_EQ(topPage(), home);
  EXPECT_EQ(shownMessage(), "");
}

TEST_F(PushTapActionsTest, AnUpdateNoticeAsksTheBackendAndThenTheUpdateCheck) {
  // Grows by one for each update check, and is not cleared between the steps below.
  std::vector<int> checks;
  orvane::testing::ScopedPortFill<FeedbackUpdateCheckPort> check(feedbackUpdateCheckPort, [&](auto& port) {
    port.checkForAppUpdate = [&](const QWidget*) -> QCoro::Task<std::optional<QString>> {
      checks.push_back(1);
      // The text the check returns is what the user is shown at the end of this test.
      co_return QStringLiteral("Version 9.9.9 is available.");
    };
  });
  // For someone else: dropped, nothing asked.
  EXPECT_TRUE(runTask(openAppUpdateFromPush(home, update("u2"), false)));
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(shownMessage(), "");

  server.route("POST", kAvailabilityPath, LocalHttpServer::Response{.body = R"({"result":{"available":false}})"});
  // "Not available" is a proper answer, so the push is handled and the update check is not run.
  EXPECT_TRUE(runTask(openAppUpdateFromPush(home, update("u1"), false)));
  EXPECT_EQ(shownMessage(), text("update_notice_unavailable"));
  ASSERT_EQ(server.requests().size(), 1u);
  const auto& request = server.requests().back();
  EXPECT_EQ(json::parse(request.body), (json{{"releaseId", kRelease}, {"platform", "android"}}));
  // The question goes out without the session token although "u1" is signed in.
  EXPECT_FALSE(request.header("X-Parse-Session-Token"));
  EXPECT_EQ(request.header("Content-Type"), "application/json");
  EXPECT_TRUE(checks.empty());
  snapshot("update_unavailable");

  messenger->hideCurrent();
  // The status is fine but the "result" key is missing. Such an answer must not be read as "no
  // update": it leads to the retry text and an unhandled push.
  server.route("POST", kAvailabilityPath, LocalHttpServer::Response{.body = R"({"answer":{"available":true}})"});
  EXPECT_FALSE(runTask(openAppUpdateFromPush(home, update("u1"), false)));
  EXPECT_EQ(shownMessage(), text("update_notice_retry"));
  snapshot("update_retry");

  // The next notice has the same text as this one, so leaving it up would let the check pass on
  // the old notice.
  messenger->hideCurrent();
  server.route("POST", kAvailabilityPath, LocalHttpServer::Response{.status = 500, .body = R"({"code":1})"});
  EXPECT_FALSE(runTask(openAppUpdateFromPush(home, update("u1"), false)));
  EXPECT_EQ(shownMessage(), text("update_notice_retry"));

  messenger->hideCurrent();
  server.route("POST", kAvailabilityPath, LocalHttpServer::Response{.body = R"({"result":{"available":true}})"});
  EXPECT_TRUE(runTask(openAppUpdateFromPush(home, update("u1"), false)));
  // Exactly one call in the whole test, so none of the earlier answers started a check.
  EXPECT_EQ(checks.size(), 1u);
  EXPECT_EQ(shownMessage(), "Version 9.9.9 is available.");
  snapshot("update_available");
}

TEST_F(PushTapActionsTest, AReviewResultOpensMySubmissionsAtItsMarker) {
  const FeedbackPushMessage result = parseFeedbackPushMessage(
      {{"type", "model_review_result"}, {"markerId", "Marker7"}, {"modelId", "Model1"}, {"messageId", "m"}, {"ownerId", "u1"}});
  // The page comes without a parent, so the test owns it and deletes it.
  std::unique_ptr<MySubmissionsPage> page(mySubmissionsPageFor(result));
  EXPECT_TRUE(page->expanded().contains("Marker7"));
}

// --- the dialogs ---

TEST_F(PushTapActionsTest, TheBackgroundDialogHasTheVivoTextOnlyForVivo) {
  // The dialog is told only yes or no; the comparison with the maker's name is made in the loop.
  // It is exact, so "Vivo" with a capital gives false and the general text.
  const struct {
    const char* maker;
    const char* bodyKey;
  } rows[] = {{"vivo", "push_background_vivo_body"}, {"Vivo", "push_background_body"},
              {"huawei", "push_background_body"}, {"", "push_background_body"}};
  for (const auto& row : rows) {
    BackgroundNotificationsDialog dialog(std::string(row.maker) == "vivo", home);
    EXPECT_EQ(dialog.bodyText(), text(row.bodyKey)) << row.maker;
    EXPECT_EQ(dialog.cancelButton()->text(), text("action_close"));
    EXPECT_EQ(dialog.confirmButton()->text(), text("text_open_settings"));
  }
  // The vivo text keeps its blank lines and bullets.
  EXPECT_TRUE(text("push_background_vivo_body").contains(QStringLiteral(":\n\n• Permissions")));
}

TEST_F(PushTapActionsTest, TheBackgroundDialogOnlyReportsTheChoice) {
  for (const bool vivo : {false, true}) {
    for (const bool open : {true, false}) {
      // Set by the builder, which the sheet may call later; hence the settle and the null check
      // before the buttons are used.
      BackgroundNotificationsDialog* shown = nullptr;
      auto showing = common::showAdaptiveSheet(home, [&] {
        shown = new BackgroundNotificationsDialog(vivo, home);
        return shown;
      });
      settle();
      ASSERT_NE(shown, nullptr);
      // Taken in one of the two passes, so each look is saved once.
      if (open) snapshot(vivo ? "background_dialog_vivo" : "background_dialog");
      (open ? shown->confirmButton() : shown->cancelButton())->click();
      // The sheet's task ends with the choice as JSON, true for the settings button and false for
      // the close button.
      EXPECT_EQ(runTask(std::move(showing)), json(open));
      EXPECT_EQ(shownMessage(), "");  // opening the settings is the flow's, not the dialog's
    }
  }
  // Dismissed without a button: no answer.
  auto showing = common::showAdaptiveSheet(home, [this] { return new BackgroundNotificationsDialog(false, home); });
  settle();
  navigator->pop();
  // Null is distinct from false, so a caller can tell a dismissal from a refusal.
  EXPECT_TRUE(runTask(std::move(showing)).is_null());
}

// --- turning notices on from a view ---

TEST_F(PushTapActionsTest, TurningNoticesOnTellsHowItWent) {
  // The settings are one object for the process, so they are reset here and again at the end.
  user_data::NotificationSettings::instance().resetForTesting();
  server.route("POST", "/parse/functions/orvaneRegisterFeedbackPush",
               LocalHttpServer::Response{.body = R"({"result":{"enabled":true}})"});
  json nativeAnswer;
  bool nativeFails = false;
  // The handler reads the two variables above through references, so each row changes the native
  // layer's behaviour without installing a new handler.
  platform::ChannelRegistry::instance().setMethodHandler(
      kFeedbackPushChannel, [&](const std::string& method, const json&) -> QCoro::Task<json> {
        // Only "enable" fails or answers; any other method gets null.
        if (nativeFails && method == "enable") throw std::runtime_error("native layer failed");
        co_return method == "enable" ? json(nativeAnswer) : json();
      });
  // The rows go from no push support to success. In the fourth, {"authorized": true, "token": "t"}
  // has no "available" key and still counts as on, and success is silent.
  const struct {
    const char* what;
    bool harmony;
    json answer;
    bool fails;
    const char* key;  // none: nothing is said
  } rows[] = {
      {"no push here", false, json(), false, "feedback_push_permission_off"},
      {"push layer missing", true, {{"available", false}}, false, "feedback_push_unavailable"},
      {"refused in the system", true, {{"available", true}, {"authorized", false}}, false,
       "feedback_push_permission_off_android"},
      {"on, no maker to point at", true, {{"authorized", true}, {"token", "t"}}, false, nullptr},
      {"native failure", true, json(), true, "feedback_push_unavailable"},
  };
  for (const auto& row : rows) {
    messenger->hideCurrent();
    nativeAnswer = row.answer;
    nativeFails = row.fails;
    // A new service for each row, so no state held in the service carries over.
    FeedbackPushService service(row.harmony, feedbackBackend(), user_data::NotificationSettings::instance());
    // The service is started before notices are requested from it.
    runTask(service.startFeedbackPush());
    runTask(requestCommunityNotifications(service, home));
    EXPECT_EQ(shownMessage(), row.key ? text(row.key) : QString()) << row.what;
  }
  // On the desktop the flows' platform hooks have nothing to offer.
  EXPECT_FALSE(runTask(backgroundSettingsVendor()));
  EXPECT_FALSE(runTask(openBackgroundSettings()));
  // The registry outlives the test while the handler refers to the test's local variables, so it
  // is taken out before they go.
  platform::ChannelRegistry::instance().setMethodHandler(kFeedbackPushChannel, {});
  user_data::NotificationSettings::instance().resetForTesting();
}

TEST_F(PushTapActionsTest, TheCommunityButtonConfirmsFirst) {
  FeedbackPushService service(false, feedbackBackend(), user_data::NotificationSettings::instance());
  bool busy = false;
  // Started but not yet waited for: the flow stops at its question, and the test answers it before
  // running the task to its end.
  auto toggling = toggleCommunityNotifications(service, home, busy);
  settle();
  PushChoiceDialog* dialog = nullptr;
  // The flow does not hand out its dialog, so it is looked up by type among all widgets of the
  // window.
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<PushChoiceDialog*>(child)) dialog = found;
  }
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->bodyText(), text("feedback_push_explanation"));
  EXPECT_EQ(dialog->cancelButton()->text(), text("action_cancel"));
  EXPECT_EQ(dialog->confirmButton()->text(), text("action_ok"));
  snapshot("community_confirm");
  dialog->cancelButton()->click();
  runTask(std::move(toggling));
  // Cancelling has to clear the flag too, or the button would stay busy.
  EXPECT_FALSE(busy);
  EXPECT_EQ(shownMessage(), "");
}

}  // namespace
}  // namespace orvane::community
