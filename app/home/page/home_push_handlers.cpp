/*
 * Routes a push message by its kind. A tap tests for an update first, then for a model, and treats
 * whatever is left as a reply; its answer is that of the action it awaits. The update and reply
 * actions come from a port and may be absent, in which case the tap is logged and answers false. A
 * message shown in the foreground does none of this itself: its snack bar action passes the
 * message to the push service's tap handler.
 */
#include "home/page/home_push_handlers.h"

#include <QPointer>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "community/feedback/feedback_push_service.h"
#include "home/model_review/model_review_notice.h"
#include "home/shell/home_page_hooks.h"
#include "home/page/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"

namespace orvane::home {
namespace {

// Before the map moves to a model: back to the home page, nothing above it.
QCoro::Task<> clearAboveHomeMap(QPointer<QWidget> page) {
  if (!page) co_return;
  if (platform::ui::Navigator* root = platform::ui::Navigator::rootOf(page)) {
    // Routes are compared by address, so only the bottom route of the stack matches: popping ends
    // there and the home page itself stays.
    root->popUntil([root](const platform::ui::Route& route) { return root->routes().front() == &route; });
  }
  if (const auto& close = homePageServicesPort.get().closeHomeOverlays) close();
  if (const auto& viewfinder = homePageHooks().setViewfinderMode) viewfinder(false);
}

}  // namespace

QCoro::Task<bool> handlePushTap(QWidget* page, community::FeedbackPushMessage message) {
  // Held weakly because the page can go while an action is awaited; the model notice's callback
  // may run that late, and then finds no page and returns.
  QPointer<QWidget> alive(page);
  if (!alive) co_return false;
  const HomePushTapPort& port = homePushTapPort.get();
  if (community::isAppUpdateMessage(message)) {
    if (!port.openAppUpdate) {
      platform::logLine("[home] a tapped update notice cannot be opened: no update notice action");
      co_return false;
    }
    auto opening = port.openAppUpdate(alive, std::move(message));
    co_return co_await opening;
  }
  if (community::isModelMessage(message)) {
    auto opening = openModelReviewNotice(alive,
                                         ModelReviewMessage{.type = message.type,
                                                            .ownerId = message.ownerId,
                                                            .markerId = message.targetId,
                                                            .modelId = message.modelId.value_or("")},
                                         [alive] { return clearAboveHomeMap(alive); });
    co_return co_await opening;
  }
  if (!port.openFeedbackReply) {
    platform::logLine("[home] a tapped reply notice cannot be opened: no conversation action");
    co_return false;
  }
  auto opening = port.openFeedbackReply(alive, std::move(message));
  co_return co_await opening;
}

void showPushForeground(QWidget* page, const community::FeedbackPushMessage& message) {
  if (page == nullptr) return;
  const char* key = message.type == "app_update"            ? "title_update_available"
                    : message.type == "model_review_result" ? "mreview_notification"
                    : message.type == "model_approved"      ? "model_approval_notification"
                                                            : "feedback_push_new_reply";
  common::SnackAction open{.label = common::viewMessage(page, "action_open"),
                           .color = {},
                           .onPressed = [message] {
                             auto& service = community::feedbackPushService();
                             // The handler and the message are passed as parameters, which are
                             // copied into the coroutine's frame. As captures they would belong to
                             // this temporary lambda, which is gone once the call returns, while
                             // the coroutine may still be waiting.
                             if (service.tapHandler) platform::runDetached([](auto handler, auto tapped) -> QCoro::Task<> {
                               auto handling = handler(std::move(tapped));
                               co_await handling;
                             }(service.tapHandler, message));
                           }};
  common::showSnackMessage(page, common::viewMessage(page, key), std::move(open));
}

}  // namespace orvane::home
