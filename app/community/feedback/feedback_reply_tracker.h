#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "community/feedback/core/community_replies.h"
#include "community/feedback/core/feedback_post.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::community {

// The viewer key of the reply records: the signed-in user's object id, else
// this device's feedback guest id.
QCoro::Task<std::string> currentFeedbackOwnerId();

// Preference keys of the seen records, each followed by the viewer key.
inline constexpr const char* kReplySeenCountsKey = "feedback_reply_seen_v2_";
inline constexpr const char* kReplySeenAtKey = "feedback_reply_seen_at_v1_";
inline constexpr const char* kReplySeenLegacyKey = "feedback_reply_seen_v1_";

// What the tracker reaches outside: the viewer's own posts, the watch list,
// the read mark of one post and the viewer key. Tests replace members.
struct ReplyTrackerSources {
  std::function<QCoro::Task<std::vector<FeedbackPost>>()> ownPosts;
  std::function<QCoro::Task<CommunityUnreadWatch>()> fetchWatch;
  std::function<QCoro::Task<>(std::string postId)> markRead;
  std::function<QCoro::Task<std::string>()> ownerId;
  std::function<std::string()> signedInUserId;
};
// The application's sources: listFeedbackSubmissions, fetchWatchUnread,
// markFeedbackRead, currentFeedbackOwnerId and the account service.
ReplyTrackerSources applicationReplyTrackerSources();

// The unread replies of the viewer, per post and in total: counted from the
// viewer's own posts against the seen counts kept per viewer, plus the
// backend's counts of watched posts of other people. Generation counters
// keep a refresh from publishing over a read mark or a user switch that
// happened meanwhile. Used on the UI loop.
class FeedbackReplyTracker {
 public:
  explicit FeedbackReplyTracker(ReplyTrackerSources sources);
  FeedbackReplyTracker(const FeedbackReplyTracker&) = delete;
  FeedbackReplyTracker& operator=(const FeedbackReplyTracker&) = delete;

  platform::ValueNotifier<int>& totalUnread() { return totalUnread_; }
  platform::ValueNotifier<std::map<std::string, int>>& unreadByPost() { return unreadByPost_; }
  bool watchEnabled() const { return watchEnabled_; }
  void setWatchEnabled(bool enabled) { watchEnabled_ = enabled; }

  // Recounts and publishes; a call while one runs returns at once.
  QCoro::Task<> refreshUnread();
  // Records that the viewer has read everything in `post`.
  QCoro::Task<> markConversationRead(FeedbackPost post);
  // Marks every post with unread replies read.
  QCoro::Task<> markAllRead();
  // Follows the signed-in user (the account service's changes call it).
  void handleTrackerUserSwitch();

 private:
  QCoro::Task<> markPostsReadInBatches(std::vector<std::string> ids);
  void recordSeenAt(const std::string& key, const std::map<std::string, base::DateTime>& times);
  void publish(std::map<std::string, int> unread);

  ReplyTrackerSources sources_;
  platform::ValueNotifier<int> totalUnread_{0};
  platform::ValueNotifier<std::map<std::string, int>> unreadByPost_{};
  bool watchEnabled_ = false;
  int countGeneration_ = 0;
  std::map<std::string, int> watchUnread_;
  std::map<std::string, FeedbackPost> postsById_;
  std::map<std::string, base::DateTime> watchLastMessageAt_;
  std::optional<std::string> currentUserId_;
  bool refreshing_ = false;
  int userGeneration_ = 0;
};

// The application's tracker, made on first use; it follows the account service.
FeedbackReplyTracker& replyTracker();

}  // namespace orvane::community
