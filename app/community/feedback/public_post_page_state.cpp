/*
 * Holds one public post and keeps it current while its page is open. A reply arriving on top, or
 * the application returning to the foreground, leads to refresh(), which replaces the shown post
 * and marks it read if the page is on top. sendReply() adds the sent text to the shown post itself
 * instead of reading it again. Callbacks and tasks hold a QPointer, because the page may close
 * while they wait.
 */
#include "community/feedback/public_post_page_state.h"

#include <QPointer>

#include "base/text_trim.h"
#include "community/feedback/community_backend.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "community/feedback/feedback_requests.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/services/app_lifecycle.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

std::string trimmed(std::string_view text) { return std::string(base::trimmedText(text)); }

}  // namespace

std::string publicPostViewerName() {
  const auto& user = user_data::accountService().currentUser();
  return user ? trimmed(user->username) : std::string();
}

PublicPostPageState::PublicPostPageState(FeedbackPost post, FeedbackFormConfig config,
                                         std::function<void(const QString&)> showMessage, QObject* parent)
    : QObject(parent),
      opened_(post),
      shown_(std::move(post)),
      config_(std::move(config)),
      showMessage_(std::move(showMessage)),
      markRead_([](FeedbackPost read) { return replyTracker().markConversationRead(std::move(read)); }) {
  QPointer<PublicPostPageState> self(this);
  const std::string id = opened_.objectId;
  // The check can outlive this object when a later page saved it as its previous one; the null
  // pointer then makes it answer false.
  ownCheck_ = std::make_shared<const std::function<bool(const std::string&)>>(
      [self, id](const std::string& postId) { return self && postId == id && self->shownOnTop_ && self->shownOnTop_(); });
  previousCheck_ = visibleConversationCheck();
  visibleConversationCheck() = ownCheck_;
  connect(&feedbackReplyArrivals(), &FeedbackPostIdValue::changed, this, [this] {
    if (feedbackReplyArrivals().value() == opened_.objectId && shownOnTop_ && shownOnTop_()) {
      platform::runDetached(refresh());
    }
  });
  // Back in the foreground the post is read again; another account changes
  // what the bottom of the page offers.
  lifecycleListener_ = platform::services::AppLifecycle::instance().addObserver([self](auto state) {
    // Unlike an arriving reply, this reads the post even when the page is not on top.
    if (state == platform::services::AppLifecycleState::resumed && self) platform::runDetached(self->refresh());
  });
  accountListener_ = user_data::accountService().listeners().addListener([self] {
    if (self) emit self->stateChanged();
  });
}

PublicPostPageState::~PublicPostPageState() {
  // Restored only while the own check is still installed. If page B opened over A and A goes
  // first, B's check stays in place.
  if (visibleConversationCheck() == ownCheck_) visibleConversationCheck() = previousCheck_;
}

QCoro::Task<> PublicPostPageState::refresh() {
  QPointer<PublicPostPageState> self(this);
  const std::string id = opened_.objectId;
  FeedbackPost fetched;
  try {
    fetched = co_await getPublicFeedback(id);
  } catch (const std::exception& error) {
    platform::logLine(std::string("community post refresh failed: ") + error.what());
    co_return;
  }
  // The id was copied before the wait, and no member may be used until this test has passed.
  if (!self) co_return;
  shown_ = std::move(fetched);
  emit stateChanged();
  // Asked after the wait, since the page may have been covered meanwhile; a post nobody sees stays
  // unread.
  if ((*ownCheck_)(id) && markRead_) co_await markRead_(shown_);
}

std::vector<ChatTimelineMessage> PublicPostPageState::rows() const {
  return publicPostRows(shown_, publicPostViewerName());
}

QCoro::Task<> PublicPostPageState::sendReply() {
  const std::string text = trimmed(replyText);
  // A blank reply is ignored, and so is a second tap while the first is being sent.
  if (text.empty() || sending_) co_return;
  QPointer<PublicPostPageState> self(this);
  sending_ = true;
  emit stateChanged();
  std::exception_ptr failure;
  try {
    co_await postFeedbackMessage(shown_.objectId, text);
  } catch (const std::exception&) {
    // Kept for later, so that the page's existence is checked before the message is shown.
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure) {
    changed_ = true;
    replyText.clear();
    // The reply appears at once under the viewer's name and the local time, without another
    // request.
    shown_ = withPublicReply(shown_, text, publicPostViewerName(), base::DateTime::now());
  } else if (showMessage_) {
    showMessage_(feedbackFailureText(config_.texts, failure));
  }
  // Reached after success and failure alike, so the user can send again.
  sending_ = false;
  emit stateChanged();
}

}  // namespace orvane::community
