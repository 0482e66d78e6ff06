/*
 * Holds the shared values that link reply arrivals, the open post and the on-screen check; each
 * accessor returns a function-local static, created on first use and common to all callers.
 */
#include "community/feedback/conversation_hooks.h"

namespace orvane::community {

void FeedbackPostIdValue::set(std::optional<std::string> value) {
  if (value == value_) return;
  value_ = std::move(value);
  emit changed();
}

FeedbackPostIdValue& feedbackReplyArrivals() {
  static FeedbackPostIdValue value;
  return value;
}

void announceFeedbackReply(const std::string& postId) {
  // After an earlier reply this emits once with no value before the id follows, so slots must
  // accept none.
  feedbackReplyArrivals().set(std::nullopt);
  feedbackReplyArrivals().set(postId);
}

FeedbackPostIdValue& openFeedbackPostId() {
  static FeedbackPostIdValue value;
  return value;
}

VisibleConversationCheck& visibleConversationCheck() {
  static VisibleConversationCheck check;
  return check;
}

bool isConversationVisible(const std::string& postId) {
  // The copied pointer keeps the function alive during the call, even if the installed check is
  // replaced meanwhile.
  const VisibleConversationCheck check = visibleConversationCheck();
  return check && (*check)(postId);
}

}  // namespace orvane::community
