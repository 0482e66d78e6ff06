/*
 * Joins the feedback push service to the notification settings, the home page's push taps and the
 * update check. installModelReviewPorts fills three ports with new objects, without carrying over
 * earlier content. startFeedbackPushAfterRestore then gives the service its locale source and
 * starts it. Both work on the service that feedbackPushService() returns, so the switches in the
 * settings act on the one that is started.
 */
#include "root/startup/install_model_review.h"

#include "community/feedback/feedback_push_service.h"
#include "community/feedback/ports.h"
#include "community/feedback/ui/push_tap_actions.h"
#include "community/feedback/ui/routes.h"
#include "home/page/ports.h"
#include "home/desktop_menu/desktop_menu_bar.h"
#include "home/update_check/app_update_check.h"
#include "home/update_check/update_prompt_memory.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "user_data/reminders/ports.h"

namespace orvane::root {

using user_data::NotificationKind;

void installModelReviewPorts() {
  user_data::notificationFeedbackPort.fill({
      .feedbackReplyEnabled = [](NotificationKind kind) { return community::feedbackPushService().isCommunityKindOn(kind); },
      .setFeedbackReplyEnabled = [](NotificationKind kind, bool on) -> QCoro::Task<bool> {
        auto switching = community::feedbackPushService().setCommunityKind(kind, on);
        co_return co_await switching;
      },
      .setReviewOrUpdateNotices = [](NotificationKind kind, bool on) -> QCoro::Task<bool> {
        auto& service = community::feedbackPushService();
        // Only modelReview is told apart here; any other kind passed in switches the app update
        // notices. A further kind would need its own branch.
        auto switching = kind == NotificationKind::modelReview ? service.setModelReviewNotifications(on)
                                                               : service.setAppUpdateNotifications(on);
        co_return co_await switching;
      },
      .openSubmittedModels =
          [](QWidget* context) {
            // The navigator may be null, and the tap then does nothing. The route push runs
            // detached because this callback returns no task for a caller to await.
            platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
            if (navigator != nullptr) platform::runDetached(navigator->pushNamed(community::kModelSubmissionsRoute));
          },
  });
  community::feedbackUpdateCheckPort.fill({.checkForAppUpdate = [](const QWidget* context)
                                               -> QCoro::Task<std::optional<QString>> {
    QCoro::Task<std::optional<home::UpdateCheckOutcome>> checking = home::checkForAppUpdate(context, true);
    const std::optional<home::UpdateCheckOutcome> outcome = co_await std::move(checking);
    // An absent outcome and an outcome without a text both reach the caller as nullopt, so a
    // returned string is one to show.
    if (!outcome) co_return std::nullopt;
    const std::optional<std::string> text = home::describeUpdateOutcome(context, *outcome);
    if (!text) co_return std::nullopt;
    co_return QString::fromStdString(*text);
  }});

  home::homePushTapPort.fill({
      .openFeedbackReply = [](QWidget* context, community::FeedbackPushMessage message) {
        return community::openFeedbackReplyFromPush(context, std::move(message));
      },
      .openAppUpdate = [](QWidget* context, community::FeedbackPushMessage message) {
        return community::openAppUpdateFromPush(context, std::move(message), community::feedbackPushService().harmonyOs());
      },
  });
}

QCoro::Task<> startFeedbackPushAfterRestore() {
  auto& service = community::feedbackPushService();
  // Set before the start, so the service can ask for the locale while starting. The hooks are read
  // on each call, which picks up a hook filled later; without one the answer is "en".
  service.localeProvider = [] {
    const auto& hooks = community::feedbackRootHooksPort.get();
    return hooks.chosenLocaleTag ? hooks.chosenLocaleTag() : std::string("en");
  };
  // The service passes its hook to this lambda, which makes it the update prompt's listener.
  auto starting = service.startFeedbackPush([](std::function<void()> hook) { home::setUpdatePromptListener(std::move(hook)); });
  co_await starting;
}

}  // namespace orvane::root
