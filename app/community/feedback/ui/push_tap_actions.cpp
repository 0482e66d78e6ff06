/*
 * Carries out taps on feedback and update notices. Both coroutines compare the current owner id
 * with the one in the message, ask the backend, then compare the owner again before they open or
 * run anything. The view sits in a QPointer because it may be destroyed during any wait. Feedback
 * pages are opened detached, so the answer does not wait for them to close.
 */
#include "community/feedback/ui/push_tap_actions.h"

#include <QPointer>
#include <exception>
#include <memory>

#include "common/l10n/view_message.h"
#include "common/settings/theme_platform.h"
#include "common/widgets/messages/snack_messages.h"
#include "community/feedback/community_backend.h"
#include "community/feedback/core/feedback_request_error.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "community/feedback/feedback_update_identity.h"
#include "community/feedback/ports.h"
#include "community/feedback/ui/feedback_form_page.h"
#include "community/feedback/ui/my_submissions_page.h"
#include "community/feedback/ui/open_feedback.h"
#include "community/feedback/ui/public_post_page.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::community {
namespace {

// Accepts a null view, so callers may use it straight after a wait without a test of their own.
void say(QWidget* view, std::string_view key) {
  if (view != nullptr) common::showSnackMessage(view, common::viewMessage(view, key));
}

// The conversation is not this account's: not found for it (101), no or
// another account (119), or forbidden.
bool isNotThisAccounts(const std::exception_ptr& failure) {
  // An exception_ptr can only be examined by throwing it again. Anything other than a
  // FeedbackRequestError counts as an ordinary failure, which leaves the notice pending.
  try {
    std::rethrow_exception(failure);
  } catch (const FeedbackRequestError& error) {
    return error.code() == 101 || error.code() == kAccountRefusedCode || error.statusCode() == kAccountRefusedStatus;
  } catch (...) {
    return false;
  }
}

// Takes the QPointer by value, so that it lives in the coroutine's frame and is tested when the
// detached task runs.
QCoro::Task<> pushPublicPost(QPointer<QWidget> view, FeedbackPost post) {
  platform::ui::Navigator* navigator = view ? platform::ui::Navigator::of(view) : nullptr;
  if (navigator == nullptr) throw std::logic_error("openFeedbackReplyFromPush: no navigator above the view");
  auto* page = new PublicPostPage(std::move(post), buildFeedbackFormConfig(view, true, true));
  auto shown = navigator->push(std::make_unique<platform::ui::PageRoute>(page));
  co_await shown;
}

}  // namespace

QCoro::Task<bool> openFeedbackReplyFromPush(QWidget* context, FeedbackPushMessage message) {
  QPointer<QWidget> view(context);
  auto owning = currentFeedbackOwnerId();
  const std::string owner = co_await owning;
  if (!view) co_return false;
  if (owner != message.ownerId) {
    say(view, "feedback_push_conversation_unavailable");
    // A default FeedbackRequest has the source "menu_feedback", which openFeedback turns into the
    // community page.
    platform::runDetached(openFeedback(view, FeedbackRequest{}));
    co_return true;
  }
  std::exception_ptr failure;
  try {
    auto fetching = getFeedbackConversation(message.targetId);
    FeedbackPost post = co_await fetching;
    auto checking = currentFeedbackOwnerId();
    const std::string now = co_await checking;
    // The account may have changed during the two requests. If the tap began under owner "a" and
    // "b" is current now, the fetched conversation is not shown and the notice stays pending.
    if (!view || now != owner) co_return false;
    if (post.isPublic) {
      platform::runDetached(pushPublicPost(view, std::move(post)));
    } else {
      FeedbackFormPage page{.config = buildFeedbackFormConfig(view),
                            .kind = FeedbackType::generalFeedback,
                            .source = "feedback_push",
                            .post = std::move(post)};
      platform::runDetached(openFeedbackForm(view, std::move(page)));
    }
    co_return true;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[feedback push] the conversation could not be opened: ") + error.what());
    failure = std::current_exception();
  }
  // Decided before the view is tested because the return value needs it either way: a refusal with
  // code 101 counts as handled even when the view is gone and nothing can be said.
  const bool notThisAccounts = isNotThisAccounts(failure);
  if (view) {
    if (notThisAccounts) {
      say(view, "feedback_push_conversation_unavailable");
      platform::runDetached(openFeedback(view, FeedbackRequest{}));
    } else {
      say(view, "feedback_previous_submissions_error");
    }
  }
  co_return notThisAccounts;
}

QCoro::Task<bool> openAppUpdateFromPush(QWidget* context, FeedbackPushMessage message, bool harmonyOs) {
  QPointer<QWidget> view(context);
  auto owning = currentFeedbackOwnerId();
  const std::string owner = co_await owning;
  if (!view) co_return false;
  if (owner != message.ownerId) co_return true;  // not for this account: dropped without a word
  try {
    auto collecting = collectUpdateIdentity(harmonyOs);
    nlohmann::json identity = co_await collecting;
    auto asking = requestUpdateAvailability(std::move(identity), message.targetId, harmonyOs);
    const bool available = co_await asking;
    auto checking = currentFeedbackOwnerId();
    const std::string now = co_await checking;
    // The same second comparison as for replies, so the update check does not start under a
    // different account.
    if (!view || now != owner) co_return false;
    if (!available) {
      say(view, "update_notice_unavailable");
      co_return true;
    }
    const auto& check = feedbackUpdateCheckPort.get().checkForAppUpdate;
    // Caught by the handler below, so an empty port ends like a failed request: logged, with the
    // retry message and false.
    if (!check) throw std::runtime_error("Update check not available");
    auto running = check(view);
    const std::optional<QString> outcome = co_await running;
    // A check without an outcome text says nothing here, yet the notice still counts as handled.
    if (view && outcome) common::showSnackMessage(view, *outcome);
    co_return true;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[feedback push] the update notice could not be opened: ") + error.what());
  }
  // Reached only after a caught failure, since each path through the try block returns. The view
  // may be gone by now, which say() allows for.
  say(view, "update_notice_retry");
  co_return false;
}

// The message's target id serves as the marker id. The page is returned without a parent, for the
// caller to place.
MySubmissionsPage* mySubmissionsPageFor(const FeedbackPushMessage& message) {
  return new MySubmissionsPage(message.targetId);
}

}  // namespace orvane::community
