/*
 * Keeps this device's push registration at the backend in step with the account, the notification
 * switches and the native layer's token. Token events, account changes, returns to the foreground
 * and switch changes lead to requestPushRegistration, which merges overlapping requests into one
 * loop of registerOnce passes. Switches store their flag first, because a pass reads the settings
 * again. Tapped messages wait in pendingTap_ until a handler accepts them; received ones are
 * filtered by permission, kind, owner and repetition before a notice is shown. The members change
 * across suspensions without locks, so everything must run on one loop.
 */
#include "community/feedback/feedback_push_service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/settings/theme_platform.h"
#include "community/feedback/conversation_hooks.h"
#include "community/feedback/core/feedback_guest_keys.h"
#include "community/feedback/feedback_backend.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "community/feedback/feedback_update_identity.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/secure_key_store.h"
#include "platform/services/app_lifecycle.h"
#include "user_data/account/account_service.h"
#include "user_data/reminders/notification_settings.h"

namespace orvane::community {
namespace {

using user_data::NotificationKind;
using nlohmann::json;

constexpr const char* kPackageName = "com.orvanephoto.orvaneearth";

// A missing key and a value of another type, null included, both give none; an empty string still
// counts as a value.
std::optional<std::string> textOf(const json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

// The updateIdentity lambda reads harmonyOs_ only when it is called: that member is declared
// later, so it is not yet set while this initialiser runs. The backend and the settings are held
// by reference and must outlive the service.
FeedbackPushService::FeedbackPushService(bool harmonyOs, FeedbackBackend& backend,
                                         user_data::NotificationSettings& settings)
    : updateIdentity([this] { return collectUpdateIdentity(harmonyOs_); }),
      replyHooks{.refreshUnread = [] { return replyTracker().refreshUnread(); },
                 .announceReplyArrival = [](const std::string& postId) { announceFeedbackReply(postId); },
                 .visibleConversationCheck = [](const std::string& postId) { return isConversationVisible(postId); }},
      harmonyOs_(harmonyOs),
      backend_(backend),
      settings_(settings) {}

FeedbackPushService::~FeedbackPushService() {
  // The handler captures `this` and is installed only by startFeedbackPush, so there is nothing to
  // remove before that.
  if (started_) channel_.setMethodCallHandler({});
}

bool FeedbackPushService::kindOn(NotificationKind kind) const { return settings_.isNotificationKindEnabled(kind); }

bool FeedbackPushService::storedAsOff(NotificationKind kind) const {
  // An unset flag compares unequal to false, so only an explicitly stored "off" counts here.
  return settings_.storedNotificationFlag(kind) == false;
}

bool FeedbackPushService::modelReviewNotificationsOn() const { return kindOn(NotificationKind::modelReview); }

bool FeedbackPushService::isCommunityKindOn(NotificationKind kind) const {
  // Unset counts as on, but only under the opt-in: opted in with nothing stored gives true, not
  // opted in with a stored true gives false.
  return optIn_ && settings_.storedNotificationFlag(kind).value_or(true);
}

QCoro::Task<> FeedbackPushService::setFlag(NotificationKind kind, bool on) {
  auto writing = settings_.setNotificationKindEnabled(kind, on);
  co_await writing;
}

// Must follow each change of optIn_: initializeFeedbackPush reads the preference back on every
// return to the foreground and would otherwise undo the change.
void FeedbackPushService::storeOptIn() { platform::Preferences::instance().setBool(kFeedbackPushOptInKey, optIn_); }

// `answer` must be a JSON object, since value() throws for other types.
void FeedbackPushService::takeNativeState(const json& answer, bool fromInitialize) {
  if (auto transport = textOf(answer, "transport")) transport_ = *transport;
  // Only an explicit false means unavailable and only an explicit true means authorized. An empty
  // object therefore gives unavailable_ false and authorized_ false, whatever they were before.
  unavailable_ = answer.value("available", json()) == json(false);
  authorized_ = answer.value("authorized", json()) == json(true);
  const auto sender = textOf(answer, "senderId");
  const auto token = textOf(answer, "token");
  const auto environment = textOf(answer, "environment");
  // An "initialize" answer without a token clears the one held here, and the environment falls
  // back to "production". After "enable" the same gap leaves the old values in place.
  if (fromInitialize) {
    senderId_ = sender;
    deviceToken_ = token;
    environment_ = environment.value_or("production");
    return;
  }
  if (sender) senderId_ = sender;
  if (token) deviceToken_ = token;
  if (environment) environment_ = *environment;
}

QCoro::Task<> FeedbackPushService::startFeedbackPush(std::function<void(std::function<void()>)> installPromptHook) {
  if (!harmonyOs_ || started_) co_return;
  // Set before anything is awaited, so an overlapping second call returns at once.
  // processPendingTap also refuses to work until this is set.
  started_ = true;
  if (installPromptHook) installPromptHook([this] { platform::runDetached(requestPushRegistration()); });
  lifecycleObserver_ = platform::services::AppLifecycle::instance().addObserver([this](auto state) {
    if (state != platform::services::AppLifecycleState::resumed) return;
    platform::runDetached(initializeFeedbackPush());
    // Runs separately from the initialisation, so the unread counts are refreshed even when push
    // cannot be initialised.
    if (replyHooks.refreshUnread) platform::runDetached(replyHooks.refreshUnread());
  });
  accountListener_ = user_data::accountService().listeners().addListener([this] { onAccountChanged(); });
  // Installed before the first "initialize" call, so that native events arriving while its answer
  // is awaited are already handled.
  channel_.setMethodCallHandler(
      [this](const std::string& method, const json& args) { return handleNativeCall(method, args); });
  auto initializing = initializeFeedbackPush();
  co_await initializing;
}

QCoro::Task<> FeedbackPushService::initializeFeedbackPush() {
  if (!harmonyOs_) co_return;
  try {
    auto loading = settings_.ensureNotificationSettingsLoaded();
    co_await loading;
    optIn_ = platform::Preferences::instance().getBool(kFeedbackPushOptInKey).value_or(false);
    // One wanted kind is enough; the community kinds count through optIn_, not through their own
    // flags.
    const bool enabled = optIn_ || kindOn(NotificationKind::modelReview) || kindOn(NotificationKind::appUpdates);
    auto asking = channel_.invokeMethod("initialize", {{"enabled", enabled}});
    const json answer = co_await asking;
    // Any other answer leaves the earlier native state as it was, and the registration below is
    // still requested.
    if (answer.is_object()) {
      takeNativeState(answer, true);
      if (const auto it = answer.find("pendingTap"); it != answer.end()) {
        // An unreadable tap does not displace one that is already waiting.
        if (auto tap = readFeedbackPushMessage(*it)) pendingTap_ = std::move(tap);
      }
    }
    // A failed pass is caught inside registrationLoop, so it does not keep the pending tap below
    // from being processed.
    auto registering = requestPushRegistration();
    co_await registering;
    auto tapping = processPendingTap();
    co_await tapping;
  } catch (const std::exception& error) {
    registered_.setValue(false);
    platform::logLine(std::string("Feedback push initialization unavailable. (") + error.what() + ")");
  }
}

// Returns when the loop has run dry, not when a particular pass ends. Three calls during a running
// pass cause one further pass, and all three resume together after it. Failures are not passed on;
// callers that need the outcome read registeredAsRequested_.
QCoro::Task<> FeedbackPushService::requestPushRegistration() {
  if (!harmonyOs_) co_return;
  registrationRequested_ = true;
  platform::Completer<void> done;
  // Queued before the loop starts, because a loop that ends without suspending completes its
  // waiters inside runDetached.
  registrationWaiters_.push_back(done);
  if (!registrationRunning_) {
    registrationRunning_ = true;
    platform::runDetached(registrationLoop());
  }
  co_await done;
}

QCoro::Task<> FeedbackPushService::registrationLoop() {
  while (registrationRequested_) {
    // Cleared before the pass, so a request made while it runs sets it again and causes another
    // round. Clearing it afterwards would lose that request.
    registrationRequested_ = false;
    try {
      auto pass = registerOnce();
      co_await pass;
    } catch (const std::exception& error) {
      // A failed pass is not repeated by itself; the next request, for example on a return to the
      // foreground, makes a new attempt.
      registeredAsRequested_ = false;
      registered_.setValue(false);
      platform::logLine(std::string("Feedback push registration will retry. (") + error.what() + ")");
    }
  }
  // Reset before the waiters resume, because one of them may request again and must then be able
  // to start a new loop. The list is swapped out first, so such a request does not alter the
  // vector being walked.
  registrationRunning_ = false;
  for (const auto& waiter : std::exchange(registrationWaiters_, {})) waiter.complete();
}

QCoro::Task<> FeedbackPushService::registerOnce() {
  auto loading = settings_.ensureNotificationSettingsLoaded();
  co_await loading;
  const bool modelReview = kindOn(NotificationKind::modelReview);
  const bool appUpdates = kindOn(NotificationKind::appUpdates);
  // When nothing is wanted the pass still goes on and sends "enabled": false, which is how a
  // switch-off reaches the backend.
  const bool wanted = optIn_ || modelReview || appUpdates;
  // Allowed and wanted but no token yet: the "token" event asks again.
  if (authorized_ && wanted && !deviceToken_) co_return;

  auto& preferences = platform::Preferences::instance();
  platform::SecureKeyStore& keys = platform::secureKeyStore();
  std::optional<std::string> installation = preferences.getString(kFeedbackPushInstallationKey);
  auto readingSecret = keys.read(kFeedbackPushSecretKey);
  std::optional<std::string> secret = co_await readingSecret;
  if (!secret) {
    // Older installations kept the secret among the preferences.
    secret = preferences.getString(kFeedbackPushSecretKey);
    if (secret) {
      auto keeping = keys.write(kFeedbackPushSecretKey, *secret);
      co_await keeping;
    }
  }
  // If either half is missing, both are made anew, so an id is not paired with a secret made for
  // another one.
  if (!installation || !secret) {
    installation = secureRandomHex(16);
    secret = secureRandomHex(32);
    preferences.setString(kFeedbackPushInstallationKey, *installation);
    auto keeping = keys.write(kFeedbackPushSecretKey, *secret);
    co_await keeping;
  }
  // Stored before the request goes out, so a failed pass uses up its number: with 7 stored this
  // pass sends 8, and the next sends 9 even if 8 failed.
  const std::int64_t sequence = preferences.getInt(kFeedbackPushSequenceKey).value_or(0) + 1;
  preferences.setInt(kFeedbackPushSequenceKey, sequence);

  const bool enabled = authorized_ && wanted && deviceToken_.has_value();
  auto owning = currentFeedbackOwnerId();
  // Kept to compare with the owner after the reply, since the account can change during the awaits
  // in between.
  const std::string owner = co_await owning;
  try {
    // An empty owner clears the native identity while push is not enabled.
    auto identifying = channel_.invokeMethod("setIdentity", {{"ownerId", enabled ? owner : std::string()}});
    co_await identifying;
  } catch (const std::exception&) {
    // Clearing the identity may fail without harm; setting it may not.
    if (enabled) throw;
  }
  json identity = json::object();
  // Needed only for app updates; without an identity the pass fails here, before the backend is
  // called.
  if (appUpdates) {
    auto collecting = updateIdentity();
    identity = co_await collecting;
    if (!identity.is_object() || identity.empty()) throw FeedbackPushStateError("Update identity unavailable.");
  }

  // The two community flags follow the rule of isCommunityKindOn: on while unset, but only with
  // the opt-in. A missing device token is sent as JSON null.
  json body = {
      {"sequence", sequence},
      {"installationId", *installation},
      {"deviceSecret", *secret},
      {"packageName", kPackageName},
      {"platform", transport_ == "harmony" || harmonyOs_ ? "harmony" : "ios"},
      {"enabled", enabled},
      {"modelReviewResults", modelReview},
      {"feedbackReplies", optIn_ && settings_.storedNotificationFlag(NotificationKind::feedbackReply).value_or(true)},
      {"followedDiscussions",
       optIn_ && settings_.storedNotificationFlag(NotificationKind::followedDiscussion).value_or(true)},
      {"appUpdates", appUpdates},
      {"deviceToken", deviceToken_ ? json(*deviceToken_) : json(nullptr)},
      {"environment", environment_},
  };
  if (!transport_.empty()) body["transport"] = transport_;
  // Merged over the fields above, so an identity key of the same name wins. The locale is set
  // afterwards and cannot be replaced this way.
  for (const auto& [key, value] : identity.items()) body[key] = value;
  std::string locale = localeProvider ? localeProvider() : std::string();
  body["locale"] = locale.empty() ? "en" : locale;

  auto registering = backend_.registerFeedbackPush(std::move(body));
  const bool answer = co_await registering;
  // Compares with what was asked for, so a switch-off answered with false counts as success, while
  // enabled true answered with false does not.
  registeredAsRequested_ = answer == enabled;
  auto checking = currentFeedbackOwnerId();
  if (co_await checking == owner) {
    registered_.setValue(answer);
  } else {
    // The account changed during the request: that answer is not for the
    // new owner, who is registered by one more pass.
    registrationRequested_ = true;
  }
}

void FeedbackPushService::onAccountChanged() {
  if (harmonyOs_) {
    // The channel is passed as a parameter because a coroutine copies its parameters into its
    // frame. A capture would live in the temporary lambda, which is gone once the first suspension
    // returns here.
    platform::runDetached([](platform::MethodChannel channel) -> QCoro::Task<> {
      try {
        auto clearing = channel.invokeMethod("setIdentity", {{"ownerId", ""}});
        co_await clearing;
      } catch (const std::exception& error) {
        platform::logLine(std::string("[feedback push] the identity could not be cleared: ") + error.what());
      }
    }(channel_));
  }
  // Shown as unregistered at once, so the previous owner's answer does not stand until the new
  // pass replies.
  registered_.setValue(false);
  // Repeats are tracked per owner; keys seen under the previous account must not suppress notices
  // for this one.
  handledKeys_.clear();
  platform::runDetached(requestPushRegistration());
}

QCoro::Task<json> FeedbackPushService::handleNativeCall(const std::string& method, const json& args) {
  if (method == "token") {
    const auto token = args.is_object() ? textOf(args, "token") : std::nullopt;
    const auto environment = args.is_object() ? textOf(args, "environment") : std::nullopt;
    // Both texts are checked before any member is assigned, so a malformed event leaves the state
    // unchanged.
    if (!token || !environment) throw std::invalid_argument("feedback push \"token\": \"token\" and \"environment\" texts are needed");
    if (auto transport = textOf(args, "transport")) transport_ = *transport;
    if (auto sender = textOf(args, "senderId")) senderId_ = sender;
    deviceToken_ = token;
    environment_ = *environment;
    // Makes up for a pass that registerOnce ended early for lack of a token.
    auto registering = requestPushRegistration();
    co_await registering;
  } else if (method == "registrationFailed") {
    registered_.setValue(false);
  } else if (method == "tapped") {
    // The newest tap replaces the waiting one; an unreadable message leaves none pending.
    pendingTap_ = readFeedbackPushMessage(args);
    auto tapping = processPendingTap();
    co_await tapping;
  } else if (method == "received") {
    if (auto message = readFeedbackPushMessage(args)) {
      auto receiving = onPushMessageReceived(std::move(*message));
      co_await receiving;
    }
  }
  // Each handled method, and an unknown one too, answers JSON null.
  co_return json();
}

QCoro::Task<> FeedbackPushService::processPendingTap() {
  // Without a handler the tap stays pending, so this has to be called again once tapHandler is
  // set.
  if (!started_ || tapInProgress_ || !pendingTap_ || !tapHandler) co_return;
  // A copy, because a "tapped" event can replace pendingTap_ while the handler runs.
  const FeedbackPushMessage message = *pendingTap_;
  const std::string key = pushMessageKey(message);
  tapInProgress_ = true;
  std::exception_ptr failure;
  try {
    auto handling = tapHandler(message);
    // False leaves the tap pending and unacknowledged, to be offered again on a later call.
    if (co_await handling) {
      // Only the tap that was handled is removed; a different one that arrived meanwhile stays.
      if (pendingTap_ && pushMessageKey(*pendingTap_) == key) pendingTap_.reset();
      auto acknowledging = channel_.invokeMethod("acknowledgeTap", pushTapAcknowledgement(message));
      co_await acknowledging;
    }
  } catch (...) {
    failure = std::current_exception();  // passed on below, after the state is put right
  }
  tapInProgress_ = false;
  // A tap that arrived meanwhile was turned away by tapInProgress_ and is started here. One with
  // the same key is not, or a handler that keeps answering false would be called without end.
  if (pendingTap_ && pushMessageKey(*pendingTap_) != key) platform::runDetached(processPendingTap());
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> FeedbackPushService::onPushMessageReceived(FeedbackPushMessage message) {
  if (!authorized_) co_return;
  // Messages that are neither about updates nor about models need only optIn_ here, not the flag
  // of their own kind.
  const bool kindWanted = isAppUpdateMessage(message) ? kindOn(NotificationKind::appUpdates)
                          : isModelMessage(message)   ? kindOn(NotificationKind::modelReview)
                                                      : optIn_;
  if (!kindWanted) co_return;
  auto owning = currentFeedbackOwnerId();
  // Drops a message addressed to another account, such as the one used before a switch.
  if (co_await owning != message.ownerId) co_return;
  const std::string key = pushMessageKey(message);
  if (std::find(handledKeys_.begin(), handledKeys_.end(), key) != handledKeys_.end()) co_return;
  // Recorded before the refresh is awaited, so a second delivery during that time is already
  // dropped. The 101st key pushes out the oldest.
  handledKeys_.push_back(key);
  if (handledKeys_.size() > static_cast<std::size_t>(kHandledPushKeyLimit)) handledKeys_.pop_front();
  if (message.type == "feedback_reply") {
    if (replyHooks.refreshUnread) {
      auto refreshing = replyHooks.refreshUnread();
      co_await refreshing;
    }
    // Comes before the visibility check, so an open conversation learns of the reply even though
    // the notice is then withheld.
    if (replyHooks.announceReplyArrival) replyHooks.announceReplyArrival(message.targetId);
    if (replyHooks.visibleConversationCheck && replyHooks.visibleConversationCheck(message.targetId)) co_return;
  }
  if (noticeHandler) noticeHandler(message);
}

QCoro::Task<bool> FeedbackPushService::enableFeedbackPush(bool forAppUpdates, bool forModelReview) {
  if (!harmonyOs_) co_return false;
  auto loading = settings_.ensureNotificationSettingsLoaded();
  co_await loading;
  auto asking = channel_.invokeMethod("enable");
  const json answer = co_await asking;
  // An answer that is not an object counts as an empty one: authorized_ becomes false, while the
  // known token is kept.
  takeNativeState(answer.is_object() ? answer : json::object(), false);
  // With neither argument set, the call is the community opt-in, which is granted only with the
  // system's permission.
  if (!forAppUpdates && !forModelReview) {
    optIn_ = authorized_;
    // With both kinds stored as off the opt-in would have no effect, so both are turned on. One
    // that is on or unset is enough to leave the stored choices alone.
    if (authorized_ && storedAsOff(NotificationKind::feedbackReply) &&
        storedAsOff(NotificationKind::followedDiscussion)) {
      {
        auto writing = setFlag(NotificationKind::feedbackReply, true);
        co_await writing;
      }
      {
        auto writing = setFlag(NotificationKind::followedDiscussion, true);
        co_await writing;
      }
    }
  }
  if (authorized_) {
    if (forAppUpdates) {
      {
        auto writing = setFlag(NotificationKind::appUpdates, true);
        co_await writing;
      }
    } else {
      // Fixes a value that until now followed the model-review default.
      {
        auto writing = setFlag(NotificationKind::modelReview, forModelReview || modelReviewNotificationsOn());
        co_await writing;
      }
    }
  }
  storeOptIn();
  auto registering = requestPushRegistration();
  co_await registering;
  // Tells whether permission was given, not whether the backend accepted the registration.
  co_return std::as_const(authorized_);
}

QCoro::Task<> FeedbackPushService::disableCommunityNotifications() {
  if (!harmonyOs_) co_return;
  auto loading = settings_.ensureNotificationSettingsLoaded();
  co_await loading;
  {
    // Writes down the value in force, so that model reviews keep their present setting when the
    // community opt-in ends.
    auto writing = setFlag(NotificationKind::modelReview, modelReviewNotificationsOn());
    co_await writing;
  }
  // The native layer is shared with app updates and model reviews, so it is shut down only when
  // neither needs it. A failure is logged and the opt-out goes on.
  if (!kindOn(NotificationKind::appUpdates) && !kindOn(NotificationKind::modelReview)) {
    try {
      auto disabling = channel_.invokeMethod("disable");
      co_await disabling;
    } catch (const std::exception& error) {
      platform::logLine(std::string("[feedback push] disable failed: ") + error.what());
    }
  }
  // Changed and stored before the request, because the pass reads optIn_.
  optIn_ = false;
  registered_.setValue(false);
  storeOptIn();
  auto registering = requestPushRegistration();
  co_await registering;
  // The local opt-out stands even when this throws; only the backend's confirmation is lacking.
  if (!registeredAsRequested_) throw FeedbackPushStateError("Reply notification update will retry.");
}

QCoro::Task<bool> FeedbackPushService::setCommunityKind(NotificationKind kind, bool on) {
  if (!harmonyOs_) co_return false;
  const NotificationKind other =
      kind == NotificationKind::feedbackReply ? NotificationKind::followedDiscussion : NotificationKind::feedbackReply;
  auto loading = settings_.ensureNotificationSettingsLoaded();
  co_await loading;
  if (on) {
    {
      auto writing = setFlag(kind, true);
      co_await writing;
    }
    if (!optIn_) {
      // An unset flag would count as on after the opt-in. Switching on replies first, with nothing
      // stored, thus gives replies on and followed discussions off.
      if (!settings_.storedNotificationFlag(other)) {
        auto writing = setFlag(other, false);
        co_await writing;
      }
      auto enabling = enableFeedbackPush();
      if (co_await enabling) co_return true;
      {
        // Permission was refused, so the flag set above is taken back.
        auto writing = setFlag(kind, false);
        co_await writing;
      }
      co_return false;
    }
  } else {
    {
      auto writing = setFlag(kind, false);
      co_await writing;
    }
    // With the other kind stored as off, this was the last one, and the whole opt-in ends. An
    // unset other kind does not count as off.
    if (storedAsOff(other)) {
      try {
        auto disabling = disableCommunityNotifications();
        co_await disabling;
        co_return true;
      } catch (const std::exception& error) {
        platform::logLine(std::string("[feedback push] ") + error.what());
        co_return false;
      }
    }
  }
  // Reached when the opt-in already existed or the other kind is not stored as off; the answer
  // then depends on the backend's confirmation.
  auto registering = requestPushRegistration();
  co_await registering;
  co_return std::as_const(registeredAsRequested_);
}

QCoro::Task<bool> FeedbackPushService::setModelReviewNotifications(bool on) {
  if (!harmonyOs_) co_return false;
  auto loading = settings_.ensureNotificationSettingsLoaded();
  co_await loading;
  if (on) {
    auto enabling = enableFeedbackPush(false, true);
    co_return co_await enabling;
  }
  {
    auto writing = setFlag(NotificationKind::modelReview, false);
    co_await writing;
  }
  // Native push stays on while the community opt-in or app updates still need it.
  if (!optIn_ && !kindOn(NotificationKind::appUpdates)) {
    auto disabling = channel_.invokeMethod("disable");
    co_await disabling;
  }
  auto registering = requestPushRegistration();
  co_await registering;
  co_return true;
}

QCoro::Task<bool> FeedbackPushService::setAppUpdateNotifications(bool on) {
  if (!harmonyOs_) co_return false;
  auto loading = settings_.ensureNotificationSettingsLoaded();
  co_await loading;
  if (!on) {
    {
      auto writing = setFlag(NotificationKind::appUpdates, false);
      co_await writing;
    }
    // The same rule as for model reviews: the last user of native push turns it off.
    if (!optIn_ && !kindOn(NotificationKind::modelReview)) {
      auto disabling = channel_.invokeMethod("disable");
      co_await disabling;
    }
    auto registering = requestPushRegistration();
    co_await registering;
    co_return true;
  }
  auto collecting = updateIdentity();
  const json identity = co_await collecting;
  // Checked before permission is asked for or the flag stored, since registerOnce fails without an
  // identity once app updates are on.
  if (!identity.is_object() || identity.empty()) co_return false;
  auto enabling = enableFeedbackPush(true, false);
  co_return co_await enabling;
}

FeedbackPushService& feedbackPushService() {
  static FeedbackPushService service(common::isHarmonyOs(), feedbackBackend(),
                                     user_data::NotificationSettings::instance());
  return service;
}

}  // namespace orvane::community
