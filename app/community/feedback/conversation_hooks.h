#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvane::community {

// A post id (or none) whose changes are announced with changed().
class FeedbackPostIdValue : public QObject {
  Q_OBJECT
 public:
  const std::optional<std::string>& value() const { return value_; }
  // Sets the value; announces only a change.
  void set(std::optional<std::string> value);

 signals:
  void changed();

 private:
  std::optional<std::string> value_;
};

// A reply arrived for a post: set to the post's id (passing through none, so
// that a second reply for the same post is announced again).
FeedbackPostIdValue& feedbackReplyArrivals();
void announceFeedbackReply(const std::string& postId);

// The post that the feedback page shows, none when it shows none.
FeedbackPostIdValue& openFeedbackPostId();

// Whether the conversation of a post is on screen and on top now; the push
// handling stays silent for it. The page that installed a check removes or
// replaces only its own.
using VisibleConversationCheck = std::shared_ptr<const std::function<bool(const std::string& postId)>>;
VisibleConversationCheck& visibleConversationCheck();
// The installed check's answer; false when none is installed.
bool isConversationVisible(const std::string& postId);

}  // namespace orvane::community
