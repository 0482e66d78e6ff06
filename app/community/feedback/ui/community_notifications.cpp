/*
 * Runs the dialogs and service calls that turn community notices on or off. A press on the button
 * goes through toggleCommunityNotifications, which confirms first and then either disables the
 * notices or hands over to requestCommunityNotifications. Both are coroutines that hold their
 * widget in a QPointer, because it may be destroyed while they wait. The service is held by
 * reference and has to outlive them.
 */
#include "community/feedback/ui/community_notifications.h"

#include <QPointer>
#include <exception>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/result_sheet.h"
#include "community/feedback/feedback_push_service.h"
#include "community/feedback/ui/background_notifications_dialog.h"
#include "platform/core/log.h"

namespace orvane::community {
namespace {

// Does nothing without a view, so callers can pass a QPointer whose widget is already gone.
void say(QWidget* view, std::string_view key) {
  if (view != nullptr) common::showSnackMessage(view, common::viewMessage(view, key));
}

}  // namespace

QCoro::Task<std::optional<std::string>> backgroundSettingsVendor() { co_return std::nullopt; }

QCoro::Task<bool> openBackgroundSettings() { co_return false; }

QCoro::Task<> requestCommunityNotifications(FeedbackPushService& service, QWidget* context, bool forModelReview) {
  QPointer<QWidget> view(context);
  const bool harmony = service.harmonyOs();
  try {
    auto enabling = service.enableFeedbackPush(false, forModelReview);
    const bool authorized = co_await enabling;
    if (!view) co_return;
    // Tested before the permission result, so a missing push service is not reported as a
    // permission turned off in the system.
    if (service.unavailable()) {
      say(view, harmony ? "feedback_push_unavailable" : "feedback_push_android_unavailable");
    } else if (!authorized) {
      say(view, harmony ? "feedback_push_permission_off_android" : "feedback_push_permission_off");
    } else if ((service.optIn() && !service.deviceToken()) || service.registered().value()) {
      // Reached when the opt-in is set but no device token exists, or when registration succeeded.
      // Without a vendor the flow ends here with no message.
      auto asking = backgroundSettingsVendor();
      const std::optional<std::string> vendor = co_await asking;
      if (!vendor || !view) co_return;
      const bool vivo = *vendor == "vivo";
      QPointer<QWidget> from = view;
      auto showing = common::showAdaptiveSheet(view, [from, vivo] { return new BackgroundNotificationsDialog(vivo, from); });
      const nlohmann::json choice = co_await showing;
      // Only a JSON true continues; a null or any other answer counts as a refusal.
      if (choice != true) co_return;
      auto opening = openBackgroundSettings();
      if (!co_await opening && view) say(view, "push_background_settings_failed");
    } else {
      say(view, "feedback_push_unavailable");
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("[feedback push] notifications could not be turned on: ") + error.what());
    say(view, "feedback_push_unavailable");
  }
}

QCoro::Task<> toggleCommunityNotifications(FeedbackPushService& service, QWidget* button, bool& busy) {
  QPointer<QWidget> view(button);
  // Read once before the sheet opens, so the question shown and the action taken agree even if the
  // opt-in changes meanwhile.
  const bool wasOn = service.optIn();
  auto confirming = common::showAdaptiveSheet(view, [view, wasOn] {
    return new PushChoiceDialog(
        common::viewMessage(view, "nset_community"),
        common::viewMessage(view, wasOn ? "feedback_push_disable_explanation" : "feedback_push_explanation"),
        common::viewMessage(view, "action_cancel"),
        common::viewMessage(view, wasOn ? "feedback_push_turn_off" : "action_ok"));
  });
  const nlohmann::json answer = co_await confirming;
  if (answer != true || !view) co_return;
  // Set only after the confirmation, so cancelling leaves the button's state untouched.
  busy = true;
  try {
    if (wasOn) {
      auto disabling = service.disableCommunityNotifications();
      co_await disabling;
    } else {
      auto requesting = requestCommunityNotifications(service, view);
      co_await requesting;
    }
  } catch (const std::exception& error) {
    // The request reports its own standard exceptions, so this handler mainly serves the disabling
    // path.
    platform::logLine(std::string("[feedback push] ") + error.what());
    say(view, "feedback_push_unavailable");
  }
  // The flag is a reference tied to the button's lifetime; once the button is gone it must not be
  // written.
  if (view) busy = false;
}

}  // namespace orvane::community
