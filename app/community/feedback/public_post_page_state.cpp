#include "community/feedback/public_post_page_state.h"

#include <QPointer>

#include "community/feedback/feedback_requests.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

std::string trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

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
      showMessage_(std::move(showMessage)) {}

std::vector<ChatTimelineMessage> PublicPostPageState::rows() const {
  return publicPostRows(shown_, publicPostViewerName());
}

QCoro::Task<> PublicPostPageState::sendReply() {
  const std::string text = trimmed(replyText);
  if (text.empty() || sending_) co_return;
  QPointer<PublicPostPageState> self(this);
  sending_ = true;
  emit stateChanged();
  std::exception_ptr failure;
  try {
    co_await postFeedbackMessage(shown_.objectId, text);
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (!failure) {
    changed_ = true;
    replyText.clear();
    shown_ = withPublicReply(shown_, text, publicPostViewerName(), base::DateTime::now());
  } else if (showMessage_) {
    showMessage_(feedbackFailureText(config_.texts, failure));
  }
  sending_ = false;
  emit stateChanged();
}

}  // namespace orvane::community
