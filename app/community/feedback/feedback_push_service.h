#pragma once

#include <qcoro/qcorotask.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "community/feedback/core/feedback_push_message.h"
#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"
#include "platform/core/method_channel.h"
#include "platform/core/value_notifier.h"
#include "user_data/reminders/core/notification_kind.h"

namespace orvane::user_data {
class NotificationSettings;
}

namespace orvane::community {

class FeedbackBackend;

// A push registration that cannot be made in the state it is in ("Update
// identity unavailable.", "Reply notification update will retry.").
class FeedbackPushStateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The native push layer's channel.
inline constexpr const char* kFeedbackPushChannel = "orvane/feedback_push";
// Stored values of the push registration.
inline constexpr const char* kFeedbackPushOptInKey = "_feedback_push_opt_in";
inline constexpr const char* kFeedbackPushInstallationKey = "_feedback_push_installation";
inline constexpr const char* kFeedbackPushSecretKey = "_feedback_push_secret";
inline constexpr const char* kFeedbackPushSequenceKey = "_feedback_push_sequence";
inline constexpr int kHandledPushKeyLimit = 100;

// What other parts of the community feature do when a reply message arrives.
// The reply tracker's refresh is there from the start; the conversation
// pages install the other two while they exist. An empty one is skipped.
struct FeedbackReplyArrivalHooks {
  // The reply tracker's refresh of the unread counts (also on each return
  // to the foreground).
  std::function<QCoro::Task<>()> refreshUnread{};
  // Tells the open conversation pages that a reply arrived in `postId`.
  std::function<void(const std::string& postId)> announceReplyArrival{};
  // Whether the conversation of `postId` is on screen now.
  std::function<bool(const std::string& postId)> visibleConversationCheck{};
};

// Registers this device for remote notices of the user's feedback and
// community threads, submitted models and new versions, and turns incoming
// notices into in-app notices and taps. It talks to the native push layer
// over "orvane/feedback_push" and to "orvaneRegisterFeedbackPush".
//
// Push exists only on HarmonyOS. Elsewhere (this desktop build) every entry
// point stops at once: nothing starts, no channel call or registration is
// made, nothing is stored, and the switches answer false. UI loop only.
class FeedbackPushService {
 public:
  // `harmonyOs` says whether the system has the push layer (tests pass it).
  explicit FeedbackPushService(bool harmonyOs, FeedbackBackend& backend, user_data::NotificationSettings& settings);
  ~FeedbackPushService();
  FeedbackPushService(const FeedbackPushService&) = delete;
  FeedbackPushService& operator=(const FeedbackPushService&) = delete;

  bool harmonyOs() const { return harmonyOs_; }

  // The start-up hook, once after the account was restored: on HarmonyOS
  // installs the prompt hook (through `installPromptHook`), the lifecycle
  // observer, the account listener and the channel's handler, then
  // initialises. A second call does nothing.
  QCoro::Task<> startFeedbackPush(std::function<void(std::function<void()>)> installPromptHook = {});
  // Asks the native side for its state and registers; also on each return
  // to the foreground. Failures are logged, never thrown.
  QCoro::Task<> initializeFeedbackPush();
  // Registers now, or once more after the pass that runs.
  QCoro::Task<> requestPushRegistration();
  // Hands the pending tap to the tap handler; a handled one is acknowledged.
  QCoro::Task<> processPendingTap();
  QCoro::Task<> onPushMessageReceived(FeedbackPushMessage message);

  // The switches (each answers false off HarmonyOS without effect).
  QCoro::Task<bool> enableFeedbackPush(bool forAppUpdates = false, bool forModelReview = false);
  QCoro::Task<> disableCommunityNotifications();
  QCoro::Task<bool> setCommunityKind(user_data::NotificationKind kind, bool on);
  QCoro::Task<bool> setModelReviewNotifications(bool on);
  QCoro::Task<bool> setAppUpdateNotifications(bool on);
  bool isCommunityKindOn(user_data::NotificationKind kind) const;
  bool modelReviewNotificationsOn() const;

  // The backend's last "enabled" answer for the current owner.
  platform::ValueNotifier<bool>& registered() { return registered_; }
  bool optIn() const { return optIn_; }
  bool authorized() const { return authorized_; }
  bool unavailable() const { return unavailable_; }
  bool started() const { return started_; }
  bool registeredAsRequested() const { return registeredAsRequested_; }
  const std::optional<FeedbackPushMessage>& pendingTap() const { return pendingTap_; }
  const std::optional<std::string>& deviceToken() const { return deviceToken_; }
  const std::deque<std::string>& handledKeys() const { return handledKeys_; }

  // Set by the home screen while it exists, cleared when it goes.
  std::function<QCoro::Task<bool>(FeedbackPushMessage)> tapHandler;
  std::function<void(FeedbackPushMessage)> noticeHandler;
  // The language tag to register; "en" while empty or empty-handed.
  std::function<std::string()> localeProvider;
  // The update identity (collectUpdateIdentity unless a test replaces it).
  std::function<QCoro::Task<nlohmann::json>()> updateIdentity;
  FeedbackReplyArrivalHooks replyHooks;

 private:
  QCoro::Task<> registrationLoop();
  QCoro::Task<> registerOnce();
  QCoro::Task<nlohmann::json> handleNativeCall(const std::string& method, const nlohmann::json& args);
  void onAccountChanged();
  // Takes the native side's answer; `fromInitialize` replaces what it lacks
  // instead of keeping it.
  void takeNativeState(const nlohmann::json& answer, bool fromInitialize);
  void storeOptIn();
  QCoro::Task<> setFlag(user_data::NotificationKind kind, bool on);
  bool storedAsOff(user_data::NotificationKind kind) const;
  bool kindOn(user_data::NotificationKind kind) const;

  const bool harmonyOs_;
  FeedbackBackend& backend_;
  user_data::NotificationSettings& settings_;
  platform::MethodChannel channel_{kFeedbackPushChannel};
  platform::ValueNotifier<bool> registered_{false};
  std::string transport_;
  bool unavailable_ = false;
  std::optional<std::string> senderId_;
  bool started_ = false;
  bool authorized_ = false;
  bool optIn_ = false;
  std::optional<std::string> deviceToken_;
  std::string environment_ = "production";
  std::optional<FeedbackPushMessage> pendingTap_;
  bool tapInProgress_ = false;
  bool registrationRunning_ = false;
  std::vector<platform::Completer<void>> registrationWaiters_;
  bool registrationRequested_ = false;
  bool registeredAsRequested_ = false;
  std::deque<std::string> handledKeys_;
  platform::ListenerHandle lifecycleObserver_;
  platform::ListenerHandle accountListener_;
};

// The run's one service, made on first use for this system.
FeedbackPushService& feedbackPushService();

}  // namespace orvane::community
