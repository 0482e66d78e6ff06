#include "community/feedback/feedback_push_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "community/feedback/conversation_hooks.h"
#include "community/feedback/feedback_backend.h"
#include "community/feedback/feedback_guest_identity.h"
#include "platform/core/channel_registry.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/reminders/notification_settings.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using user_data::NotificationKind;
using user_data::NotificationSettings;

constexpr const char* kRegisterPath = "/parse/functions/orvaneRegisterFeedbackPush";

FeedbackPushMessage message(std::string type, std::string owner, std::string target, std::string id) {
  json map = {{"type", type}, {"ownerId", owner}, {"messageId", id}};
  map[type == "feedback_reply" ? "ideaId" : type == "app_update" ? "releaseId" : "markerId"] = target;
  if (type == "model_approved" || type == "model_review_result") map["modelId"] = "Model1";
  return parseFeedbackPushMessage(map);
}

// A native push layer on the channel that answers "initialize" and
// "enable" with `state` and records every call; the backend on a local
// server that answers the registration with `registeredAnswer`.
class FeedbackPushServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    forgetFeedbackGuestIdentityForTesting();
    NotificationSettings::instance().resetForTesting();
    platform::ChannelRegistry::instance().setMethodHandler(
        kFeedbackPushChannel, [this](const std::string& method, const json& args) -> QCoro::Task<json> {
          calls.push_back({method, args});
          if (method == "initialize" || method == "enable") co_return json(state);  // a copy: co_return moves
          co_return json();
        });
    answerRegistration(true);
    signIn("u1");
  }
  void TearDown() override {
    runTask(user_data::accountService().logout());
    platform::ChannelRegistry::instance().setMethodHandler(kFeedbackPushChannel, {});
    NotificationSettings::instance().resetForTesting();
    forgetFeedbackGuestIdentityForTesting();
  }
  void answerRegistration(bool enabled) {
    server.route("POST", kRegisterPath,
                 LocalHttpServer::Response{.body = json{{"result", {{"enabled", enabled}}}}.dump()});
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> names;
    for (const auto& [method, args] : calls) names.push_back(method);
    return names;
  }
  std::vector<json> registrations() const {
    std::vector<json> bodies;
    for (const auto& request : server.requests()) {
      if (request.path == kRegisterPath) bodies.push_back(json::parse(request.body));
    }
    return bodies;
  }
  std::optional<std::int64_t> sequence() const {
    return platform::Preferences::instance().getInt(kFeedbackPushSequenceKey);
  }
  // Calls the application's handler as the native side does.
  void fromNative(std::string method, json args) {
    runTask(platform::ChannelRegistry::instance().invokeOnApp(kFeedbackPushChannel, std::move(method), std::move(args)));
  }
  void start(FeedbackPushService& service) { runTask(service.startFeedbackPush()); }

  testing::ScopedInMemorySecureStore keyring;
  LocalHttpServer server;
  static void signIn(std::string id) {
    runTask(user_data::accountService().adoptCloudUser(
        user_data::CloudUser{.objectId = id, .username = id, .sessionToken = "r:" + id}));
    // The account's listeners hear it now, as after a sign-in, before the
    // next step of the test.
    auto& notifier = user_data::accountService().listeners();
    notifier.notifyChanged();
    orvane::testing::runLoopUntil([&] { return notifier.deliveredRevision() == notifier.requestedRevision(); });
  }
  json state = {{"transport", "harmony"}, {"available", true}, {"authorized", true},
                {"token", "device-token"}, {"environment", "production"}};
  std::vector<std::pair<std::string, json>> calls;
};

TEST_F(FeedbackPushServiceTest, OffHarmonyOsNothingStartsNothingIsCalledOrStored) {
  // This desktop build is not HarmonyOS: the run's service is the one that stays off.
  EXPECT_FALSE(feedbackPushService().harmonyOs());
  FeedbackPushService service(false, feedbackBackend(), NotificationSettings::instance());
  runTask(service.startFeedbackPush([](std::function<void()>) { ADD_FAILURE() << "prompt hook installed"; }));
  runTask(service.initializeFeedbackPush());
  runTask(service.requestPushRegistration());
  EXPECT_FALSE(runTask(service.enableFeedbackPush()));
  EXPECT_FALSE(runTask(service.enableFeedbackPush(true, false)));
  for (const NotificationKind kind : {NotificationKind::feedbackReply, NotificationKind::followedDiscussion}) {
    EXPECT_FALSE(runTask(service.setCommunityKind(kind, true)));
    EXPECT_FALSE(runTask(service.setCommunityKind(kind, false)));
    EXPECT_FALSE(service.isCommunityKindOn(kind));
  }
  for (const bool on : {true, false}) {
    EXPECT_FALSE(runTask(service.setModelReviewNotifications(on)));
    EXPECT_FALSE(runTask(service.setAppUpdateNotifications(on)));
  }
  runTask(service.disableCommunityNotifications());
  // A tap or a message from a native side there is none of changes nothing either.
  runTask(service.processPendingTap());
  runTask(service.onPushMessageReceived(message("feedback_reply", "u1", "Idea1", "m1")));
  orvane::testing::runLoopFor(std::chrono::milliseconds(50));

  EXPECT_FALSE(service.started());
  EXPECT_FALSE(service.registered().value());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(server.requests().empty());
  auto& prefs = platform::Preferences::instance();
  for (const char* key : {kFeedbackPushInstallationKey, kFeedbackPushSecretKey, kFeedbackPushSequenceKey,
                          kFeedbackPushOptInKey, NotificationSettings::kPreferenceKey}) {
    EXPECT_FALSE(prefs.containsKey(key)) << key;
  }
  EXPECT_FALSE(runTask(platform::secureKeyStore().read(kFeedbackPushSecretKey)));
}

TEST_F(FeedbackPushServiceTest, AllowedWithoutATokenWaitsForTheTokenEvent) {
  platform::Preferences::instance().setBool(kFeedbackPushOptInKey, true);
  state.erase("token");
  FeedbackPushService service(true, feedbackBackend(), NotificationSettings::instance());
  start(service);
  EXPECT_EQ(methods(), (std::vector<std::string>{"initialize"}));
  EXPECT_EQ(calls[0].second, (json{{"enabled", true}}));
  EXPECT_TRUE(registrations().empty());
  EXPECT_FALSE(sequence());

  fromNative("token", {{"token", "t-1"}, {"environment", "sandbox"}});
  ASSERT_EQ(registrations().size(), 1u);
  const json body = registrations()[0];
  EXPECT_EQ(body["sequence"], 1);
  EXPECT_EQ(body["enabled"], true);
  EXPECT_EQ(body["deviceToken"], "t-1");
  EXPECT_EQ(body["environment"], "sandbox");
  EXPECT_EQ(body["platform"], "harmony");
  EXPECT_EQ(body["transport"], "harmony");
  EXPECT_EQ(body["packageName"], "com.orvanephoto.orvaneearth");
  EXPECT_EQ(body["feedbackReplies"], true);
  EXPECT_EQ(body["followedDiscussions"], true);
  EXPECT_EQ(body["modelReviewResults"], true);  // follows the opt-in until it is fixed
  EXPECT_EQ(body["appUpdates"], false);
  EXPECT_EQ(body["locale"], "en");
  EXPECT_EQ(body["installationId"].get<std::string>().size(), 32u);
  EXPECT_EQ(body["deviceSecret"].get<std::string>().size(), 64u);
  EXPECT_EQ(methods().back(), "setIdentity");
  EXPECT_EQ(calls.back().second, (json{{"ownerId", "u1"}}));
  EXPECT_TRUE(service.registered().value());
  EXPECT_TRUE(service.registeredAsRequested());

  // Each further pass counts on, with the same installation.
  runTask(service.requestPushRegistration());
  ASSERT_EQ(registrations().size(), 2u);
  EXPECT_EQ(registrations()[1]["sequence"], 2);
  EXPECT_EQ(registrations()[1]["installationId"], body["installationId"]);
  EXPECT_EQ(registrations()[1]["deviceSecret"], body["deviceSecret"]);
  EXPECT_EQ(runTask(platform::secureKeyStore().read(kFeedbackPushSecretKey)), body["deviceSecret"].get<std::string>());
  // A token event without its texts fails back to the native side.
  EXPECT_THROW(fromNative("token", {{"token", "t-2"}}), std::exception);
}

TEST_F(FeedbackPushServiceTest, NotAllowedRegistersAsOffAndClearsTheIdentity) {
  state = {{"authorized", false}};
  answerRegistration(false);
  FeedbackPushService service(true, feedbackBackend(), NotificationSettings::instance());
  start(service);
  ASSERT_EQ(registrations().size(), 1u);
  EXPECT_EQ(registrations()[0]["enabled"], false);
  EXPECT_EQ(registrations()[0]["deviceToken"], nullptr);
  EXPECT_EQ(registrations()[0]["feedbackReplies"], false);
  EXPECT_FALSE(registrations()[0].contains("transport"));
  EXPECT_EQ(calls[1], (std::pair<std::string, json>{"setIdentity", {{"ownerId", ""}}}));
  EXPECT_FALSE(service.registered().value());
  EXPECT_TRUE(service.registeredAsRequested());
}

TEST_F(FeedbackPushServiceTest, AnEmptyUpdateIdentityFailsThePassAfterTheSequenceCounted) {
  runTask(NotificationSettings::instance().setNotificationKindEnabled(NotificationKind::appUpdates, true));
  FeedbackPushService service(true, feedbackBackend(), NotificationSettings::instance());
  service.updateIdentity = []() -> QCoro::Task<json> { co_return json::object(); };
  testing::LogCapture log;
  start(service);
  EXPECT_TRUE(registrations().empty());
  EXPECT_EQ(sequence(), 1);
  EXPECT_TRUE(log.contains("Feedback push registration will retry."));
  EXPECT_FALSE(service.registered().value());
  EXPECT_FALSE(service.registeredAsRequested());

  // With an identity the next pass sends its entries.
  service.updateIdentity = []() -> QCoro::Task<json> {
    co_return json{{"updateMarket", "ohos"}, {"appVersion", "3.2.1"}, {"appBuild", 321}};
  };
  runTask(service.requestPushRegistration());
  ASSERT_EQ(registrations().size(), 1u);
  EXPECT_EQ(registrations()[0]["sequence"], 2);
  EXPECT_EQ(registrations()[0]["appUpdates"], true);
  EXPECT_EQ(registrations()[0]["appVersion"], "3.2.1");
  EXPECT_EQ(registrations()[0]["appBuild"], 321);
}

TEST_F(FeedbackPushServiceTest, AnAnswerForTheAccountBeforeIsNotPublished) {
  FeedbackPushService service(true, feedbackBackend(), NotificationSettings::instance());
  platform::Preferences::instance().setBool(kFeedbackPushOptInKey, true);
  // The first answer comes after the user changed: one more pass registers the new owner.
  server.route("POST", kRegisterPath,
               LocalHttpServer::Response{.body = R"({"result":{"enabled":true}})",
                                         .delay = std::chrono::milliseconds(200)});
  auto starting = service.startFeedbackPush();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return server.requests().size() == 1; }));
  bool published = false;
  const auto watch = service.registered().addListener([&] { published = published || service.registered().value(); });
  signIn("u2");
  runTask(std::move(starting));
  runTask(service.requestPushRegistration());  // joins what the account change asked for
  ASSERT_GE(registrations().size(), 2u);
  EXPECT_EQ(calls[1].second, (json{{"ownerId", "u1"}}));
  EXPECT_EQ(calls.back(), (std::pair<std::string, json>{"setIdentity", {{"ownerId", "u2"}}}));
  EXPECT_EQ(registrations().back()["sequence"], static_cast<int>(registrations().size()));
  EXPECT_TRUE(service.registered().value());
}

TEST_F(FeedbackPushServiceTest, TapsAreHandedOverAcknowledgedOrKeptPending) {
  FeedbackPushService service(true, feedbackBackend(), NotificationSettings::instance());
  std::vector<FeedbackPushMessage> handed;
  bool answer = false;
  service.tapHandler = [&](FeedbackPushMessage tapped) -> QCoro::Task<bool> {
    handed.push_back(tapped);
    co_return answer;
  };
  // Before the start, a tap waits.
  runTask(service.processPendingTap());
  start(service);
  calls.clear();
  const json tap = {{"type", "feedback_reply"}, {"ideaId", "Idea1"}, {"messageId", "m1"}, {"ownerId", "u1"}};
  fromNative("tapped", tap);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_TRUE(service.pendingTap());  // answered false: stays pending
  EXPECT_TRUE(calls.empty());

  answer = true;
  runTask(service.processPendingTap());
  EXPECT_EQ(handed.size(), 2u);
  EXPECT_FALSE(service.pendingTap());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::pair<std::string, json>{"acknowledgeTap",
                                                      {{"targetId", "Idea1"},
                                                       {"type", "feedback_reply"},
                                                       {"ownerId", "u1"},
                                                       {"messageId", "m1"}}}));

  // An invalid map clears what was pending and hands nothing over.
  answer = false;
  fromNative("tapped", tap);
  EXPECT_TRUE(service.pendingTap());
  fromNative("tapped", {{"type", "feedback_reply"}, {"ideaId", "bad_id"}, {"messageId", "m2"}, {"ownerId", "u1"}});
  EXPECT_FALSE(service.pendingTap());
  EXPECT_EQ(handed.size(), 3u);
}

TEST_F(FeedbackPushServiceTest, ByDefaultAReplyIsAnnouncedToTheConversationsAndSilentForTheOneOnScreen) {
  platform::Preferences::instance().setBool(kFeedbackPushOptInKey, true);
  FeedbackPushService service(true, feedbackBackend(), NotificationSettings::instance());
  service.replyHooks.refreshUnread = []() -> QCoro::Task<> { co_return; };
  std::vector<std::string> noticed;
  service.noticeHandler = [&](FeedbackPushMessage m) { noticed.push_back(m.targetId); };
  std::vector<std::string> arrivals;
  QObject listening;  // ends the connection with the test: the hook outlives it
  QObject::connect(&feedbackReplyArrivals(), &FeedbackPostIdValue::changed, &listening, [&] {
    if (feedbackReplyArrivals().value()) arrivals.push_back(*feedbackReplyArrivals().value());
  });
  visibleConversationCheck() =
      std::make_shared<const std::function<bool(const std::string&)>>([](const std::string& id) { return id == "OnScreen"; });
  start(service);
  runTask(service.onPushMessageReceived(message("feedback_reply", "u1", "Idea1", "m1")));
  runTask(service.onPushMessageReceived(message("feedback_reply", "u1", "OnScreen", "m2")));
  visibleConversationCheck().reset();
  EXPECT_EQ(arrivals, (std::vector<std::string>{"Idea1", "OnScreen"}));
  EXPECT_EQ(noticed, (std::vector<std::string>{"Idea1"})) << "the conversation on screen stays silent";
}

TEST_F(FeedbackPushServiceTest, ReceivedMessagesAreNoticedOncePerKeyAndOnlyForTheirOwnerAndKind) {
  platform::Preferences::instance().setBool(kFeedbackPushOptInKey, true);
  FeedbackPushService service(true, feedbackBackend(), NotificationSettings::instance());
  std::vector<std::string> noticed;
  service.noticeHandler = [&](FeedbackPushMessage m) { noticed.push_back(pushMessageKey(m)); };
  int refreshed = 0;
  std::vector<std::string> arrivals;
  service.replyHooks = {.refreshUnread = [&]() -> QCoro::Task<> {
                          ++refreshed;
                          co_return;
                        },
                        .announceReplyArrival = [&](const std::string& id) { arrivals.push_back(id); },
                        .visibleConversationCheck = [](const std::string& id) { return id == "OnScreen"; }};
  start(service);
  const auto receive = [&](FeedbackPushMessage m) { runTask(service.onPushMessageReceived(std::move(m))); };

  receive(message("feedback_reply", "u1", "Idea1", "m1"));
  receive(message("feedback_reply", "u1", "Idea1", "m1"));  // the same key again
  receive(message("feedback_reply", "u2", "Idea1", "m9"));  // someone else's
  EXPECT_EQ(noticed, (std::vector<std::string>{"feedback_reply:u1:Idea1:m1"}));
  EXPECT_EQ(refreshed, 1);

  // On screen: counted and announced, no notice.
  receive(message("feedback_reply", "u1", "OnScreen", "m2"));
  EXPECT_EQ(noticed.size(), 1u);
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(arrivals, (std::vector<std::string>{"Idea1", "OnScreen"}));

  // The app-update kind is off: no notice; the model-review kind follows the opt-in.
  receive(message("app_update", "u1", std::string(32, 'a'), "m3"));
  receive(message("model_approved", "u1", "Marker1", "m4"));
  EXPECT_EQ(noticed.back(), "model_approved:u1:Marker1:m4");
  EXPECT_EQ(noticed.size(), 2u);

  // At most 100 keys: the 101st distinct one drops the oldest, which is noticed again.
  for (int i = 0; i < 100; ++i) receive(message("feedback_reply", "u1", "Fill" + std::to_string(i), "f"));
  EXPECT_EQ(service.handledKeys().size(), 100u);
  EXPECT_EQ(service.handledKeys().front(), "feedback_reply:u1:Fill0:f");
  const std::size_t before = noticed.size();
  receive(message("feedback_reply", "u1", "Idea1", "m1"));
  EXPECT_EQ(noticed.size(), before + 1);

  // An account change forgets the keys and registers again.
  const std::size_t registered = registrations().size();
  signIn("u3");
  EXPECT_TRUE(service.handledKeys().empty());
  runTask(service.requestPushRegistration());  // joins the pass that runs
  EXPECT_GT(registrations().size(), registered);
}

TEST_F(FeedbackPushServiceTest, CommunitySwitchesKeepTheOtherKindAndTheOptInInStep) {
  FeedbackPushService service(true, feedbackBackend(), NotificationSettings::instance());
  auto& settings = NotificationSettings::instance();
  start(service);
  for (const NotificationKind kind : {NotificationKind::feedbackReply, NotificationKind::followedDiscussion}) {
    EXPECT_FALSE(service.isCommunityKindOn(kind));
  }

  // Refused in the system: the other kind was stored off first, this one goes back off.
  state = {{"authorized", false}};
  EXPECT_FALSE(runTask(service.setCommunityKind(NotificationKind::feedbackReply, true)));
  EXPECT_EQ(settings.storedNotificationFlag(NotificationKind::followedDiscussion), false);
  EXPECT_EQ(settings.storedNotificationFlag(NotificationKind::feedbackReply), false);
  EXPECT_FALSE(service.optIn());
  EXPECT_EQ(platform::Preferences::instance().getBool(kFeedbackPushOptInKey), false);

  // Allowed with both stored off: opting in stores both on.
  state = {{"authorized", true}, {"token", "t"}};
  EXPECT_TRUE(runTask(service.enableFeedbackPush()));
  EXPECT_TRUE(service.optIn());
  EXPECT_EQ(settings.storedNotificationFlag(NotificationKind::feedbackReply), true);
  EXPECT_EQ(settings.storedNotificationFlag(NotificationKind::followedDiscussion), true);
  // The model-review kind is fixed at its default (the opt-in when the settings loaded: off).
  EXPECT_EQ(settings.storedNotificationFlag(NotificationKind::modelReview), false);
  EXPECT_EQ(platform::Preferences::instance().getBool(kFeedbackPushOptInKey), true);

  // One kind off keeps the opt-in; the second off ends it. "disable" goes
  // out only while model reviews and app updates are off too.
  answerRegistration(false);
  EXPECT_FALSE(runTask(service.setCommunityKind(NotificationKind::feedbackReply, false)));  // the backend said off
  answerRegistration(true);
  EXPECT_TRUE(runTask(service.setCommunityKind(NotificationKind::feedbackReply, true)));
  EXPECT_TRUE(service.isCommunityKindOn(NotificationKind::feedbackReply));
  runTask(settings.setNotificationKindEnabled(NotificationKind::followedDiscussion, false));
  runTask(settings.setNotificationKindEnabled(NotificationKind::modelReview, true));
  calls.clear();
  EXPECT_TRUE(runTask(service.setCommunityKind(NotificationKind::feedbackReply, false)));
  EXPECT_FALSE(service.optIn());
  EXPECT_FALSE(service.isCommunityKindOn(NotificationKind::followedDiscussion));
  const std::vector<std::string> afterOff = methods();
  EXPECT_EQ(std::count(afterOff.begin(), afterOff.end(), "disable"), 0);  // model reviews stay on

  // Model reviews off with nothing else on sends "disable".
  calls.clear();
  EXPECT_TRUE(runTask(service.setModelReviewNotifications(false)));
  EXPECT_EQ(methods().front(), "disable");
  EXPECT_FALSE(service.modelReviewNotificationsOn());
}

TEST_F(FeedbackPushServiceTest, AppUpdatesNeedAnUpdateIdentity) {
  FeedbackPushService service(true, feedbackBackend(), NotificationSettings::instance());
  start(service);
  service.updateIdentity = []() -> QCoro::Task<json> { co_return json::object(); };
  calls.clear();
  EXPECT_FALSE(runTask(service.setAppUpdateNotifications(true)));
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(NotificationSettings::instance().isNotificationKindEnabled(NotificationKind::appUpdates));
  service.updateIdentity = []() -> QCoro::Task<json> {
    co_return json{{"updateMarket", "ohos"}, {"appVersion", "1.0.0"}, {"appBuild", 1}};
  };
  EXPECT_TRUE(runTask(service.setAppUpdateNotifications(true)));
  EXPECT_TRUE(NotificationSettings::instance().isNotificationKindEnabled(NotificationKind::appUpdates));
  EXPECT_FALSE(service.optIn());  // an app-update opt-in is no community opt-in
}

TEST_F(FeedbackPushServiceTest, AChannelNobodyAnswersLeavesPushUnregistered) {
  platform::ChannelRegistry::instance().setMethodHandler(kFeedbackPushChannel, {});
  FeedbackPushService service(true, feedbackBackend(), NotificationSettings::instance());
  testing::LogCapture log;
  start(service);
  EXPECT_TRUE(log.contains("Feedback push initialization unavailable."));
  EXPECT_FALSE(service.registered().value());
  EXPECT_TRUE(registrations().empty());
}

}  // namespace
}  // namespace orvane::community
