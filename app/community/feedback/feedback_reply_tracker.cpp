/*
 * Counts unread feedback replies and keeps the seen records that decide what counts as unread. A
 * refresh resolves the viewer key, lists the viewer's own posts, subtracts the stored seen counts,
 * adds the watch list's counts and publishes the result as a map and a total. Reading one post or
 * all of them raises the stored records, tells the backend in a detached task and republishes
 * without a refetch. Two counters guard the gaps at each await: countGeneration_ moves on read
 * marks and user switches, userGeneration_ on user switches alone. A refresh that finds its
 * starting value outdated drops its result.
 */
#include "community/feedback/feedback_reply_tracker.h"

#include <numeric>

#include "community/feedback/community_backend.h"
#include "community/feedback/core/reply_counting.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/feedback_listing.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

std::string signedInUserId() {
  const auto& user = user_data::accountService().currentUser();
  return user ? user->objectId : std::string();
}

platform::Preferences& preferences() { return platform::Preferences::instance(); }

// Keeps only messages that carry a time, so callers may dereference message.time without a check.
std::vector<FeedbackMessage> timedMessages(const FeedbackPost& post) {
  std::vector<FeedbackMessage> messages;
  for (FeedbackMessage& message : postMessages(post)) {
    if (message.time) messages.push_back(std::move(message));
  }
  return messages;
}

}  // namespace

QCoro::Task<std::string> currentFeedbackOwnerId() {
  std::string id = signedInUserId();
  if (!id.empty()) co_return id;
  co_return co_await feedbackGuestId();
}

ReplyTrackerSources applicationReplyTrackerSources() {
  return {.ownPosts = [] { return listFeedbackSubmissions(50); },
          .fetchWatch = [] { return fetchWatchUnread(); },
          .markRead = [](std::string id) { return markFeedbackRead(std::move(id)); },
          .ownerId = [] { return currentFeedbackOwnerId(); },
          .signedInUserId = &signedInUserId};
}

FeedbackReplyTracker::FeedbackReplyTracker(ReplyTrackerSources sources) : sources_(std::move(sources)) {}

// The total is summed before the map is moved away, and the map is set first, so code that reacts
// to the total finds the matching per-post counts. For counts 2 and 3 the total is 5; an empty map
// gives 0.
void FeedbackReplyTracker::publish(std::map<std::string, int> unread) {
  const int total = std::accumulate(unread.begin(), unread.end(), 0, [](int sum, const auto& e) { return sum + e.second; });
  unreadByPost_.setValue(std::move(unread));
  totalUnread_.setValue(total);
}

QCoro::Task<> FeedbackReplyTracker::refreshUnread() {
  if (refreshing_) co_return;
  refreshing_ = true;
  const int c0 = countGeneration_;
  const int u0 = userGeneration_;
  try {
    const std::string key = co_await sources_.ownerId();
    // A switch during the key lookup makes the key belong to the previous viewer, so the fetch is
    // skipped and the rerun at the end does the work.
    if (userGeneration_ == u0 && !key.empty()) {
      std::vector<FeedbackPost> posts = co_await sources_.ownPosts();
      const std::string app = feedbackAuthorIdentity().packageName;
      const auto seen = readSeenCounts(preferences().getString(kReplySeenCountsKey + key));
      const auto legacy = readLegacySeen(preferences().getString(kReplySeenLegacyKey + key));
      std::map<std::string, int> unread;
      std::map<std::string, FeedbackPost> byId;
      for (FeedbackPost& post : posts) {
        // Drops posts of another app. When either package name is empty the two can't be compared,
        // and the post is kept.
        if (!post.packageName.empty() && !app.empty() &&
            normalizePackageName(post.packageName) != normalizePackageName(app)) {
          continue;
        }
        // The current record wins; the legacy one is consulted only for a post it lacks, and a
        // post in neither starts from 0 seen.
        int s = 0;
        if (const auto found = seen.find(post.objectId); found != seen.end()) {
          s = found->second;
        } else if (const auto old = legacy.find(post.objectId); old != legacy.end()) {
          s = legacySeenCount(old->second);
        }
        const int count = countUnreadReplies(post, s);
        if (count > 0) unread[post.objectId] = count;
        // The id is copied first because the post is moved into the map on the next line. Posts
        // without unread replies are stored too, which the watch merge below relies on.
        const std::string id = post.objectId;
        byId[id] = std::move(post);
      }
      const auto seenAt = readSeenAt(preferences().getString(kReplySeenAtKey + key));
      std::map<std::string, int> newWatch;
      std::map<std::string, base::DateTime> newLast;
      if (watchEnabled_) {
        try {
          const CommunityUnreadWatch watch = co_await sources_.fetchWatch();
          newLast = watch.lastMessageAt;
          for (const auto& [id, count] : watch.unread) {
            const auto last = newLast.find(id);
            const auto seenTime = seenAt.find(id);
            // A watched post counts only if its last message is later than the stored seen time:
            // with both at 10:00 it is skipped, with a message at 10:05 it stays. If either time
            // is unknown, the backend's count stands.
            if (last != newLast.end() && seenTime != seenAt.end() && !last->second.isAfter(seenTime->second)) continue;
            newWatch[id] = count;
          }
        } catch (const std::exception& error) {
          platform::logLine(std::string("feedback watch list fetch failed: ") + error.what());
          // A failed watch fetch falls back to the previous watch counts, so the viewer's own
          // posts can still be published.
          newWatch = watchUnread_;
          newLast = watchLastMessageAt_;
        }
      }
      if (countGeneration_ == c0) {
        watchUnread_ = newWatch;
        watchLastMessageAt_ = std::move(newLast);
        for (const auto& [id, count] : newWatch) {
          // An own post takes its count from the seen record alone, even when that count is zero
          // and the watch list reports more.
          if (!byId.contains(id)) unread[id] = count;
        }
        postsById_ = std::move(byId);
        publish(std::move(unread));
      }
    }
  } catch (const std::exception& error) {
    // Nothing is published: the counts stay as they were.
    platform::logLine(std::string("feedback unread refresh failed: ") + error.what());
  }
  // The flag must fall before the rerun, which would otherwise return at once. The rerun is needed
  // because the refresh started by the user switch met the raised flag and did nothing.
  refreshing_ = false;
  if (userGeneration_ != u0) co_await refreshUnread();
}

QCoro::Task<> FeedbackReplyTracker::markConversationRead(FeedbackPost post) {
  const int u0 = userGeneration_;
  const std::string key = co_await sources_.ownerId();
  if (userGeneration_ != u0 || key.empty() || post.objectId.empty()) co_return;
  // Raised before the records change, so a refresh that read the older ones can't publish the
  // replies as unread again.
  ++countGeneration_;
  // The function and the id are passed as parameters, not captured: parameters live in the
  // coroutine frame, while captures would die with the temporary lambda.
  platform::runDetached([](auto mark, std::string id) -> QCoro::Task<> {
    try {
      co_await mark(std::move(id));
    } catch (const std::exception&) {
      // The local record below keeps the counts right on this device.
    }
  }(sources_.markRead, post.objectId));
  auto seen = readSeenCounts(preferences().getString(kReplySeenCountsKey + key));
  const int n = static_cast<int>(postMessages(post).size());
  // The seen count only rises: with 5 stored, a post showing 3 messages leaves 5, and one showing
  // 7 stores 7.
  if (seen[post.objectId] < n) seen[post.objectId] = n;
  preferences().setString(kReplySeenCountsKey + key, writeSeenCounts(seen));
  std::optional<base::DateTime> newest;
  for (const FeedbackMessage& message : timedMessages(post)) newest = latestTime(newest, *message.time);
  if (newest) recordSeenAt(key, {{post.objectId, *newest}});
  if (userGeneration_ != u0) co_return;
  // Also removed here, since a refresh whose watch fetch fails reuses this map and would bring the
  // count back.
  watchUnread_.erase(post.objectId);
  std::map<std::string, int> unread = unreadByPost_.value();
  unread.erase(post.objectId);
  publish(std::move(unread));
}

// Merges times into the stored record, keeping the later one for each post, so an older copy of a
// conversation can't move its seen time back.
void FeedbackReplyTracker::recordSeenAt(const std::string& key, const std::map<std::string, base::DateTime>& times) {
  if (times.empty()) return;
  auto stored = readSeenAt(preferences().getString(kReplySeenAtKey + key));
  for (const auto& [id, time] : times) {
    const auto found = stored.find(id);
    if (found != stored.end() && !time.isAfter(found->second)) continue;
    stored.insert_or_assign(id, time);
  }
  preferences().setString(kReplySeenAtKey + key, writeSeenAt(stored));
}

QCoro::Task<> FeedbackReplyTracker::markAllRead() {
  const int u0 = userGeneration_;
  std::vector<std::string> ids;
  for (const auto& [id, count] : unreadByPost_.value()) ids.push_back(id);
  if (ids.empty()) co_return;
  // Copied before the await below, because a user switch meanwhile clears both members.
  const std::map<std::string, FeedbackPost> posts = postsById_;
  const std::map<std::string, base::DateTime> watchLast = watchLastMessageAt_;
  ++countGeneration_;
  // The counts drop to zero before the viewer key is known; the local records follow once it is.
  publish({});
  watchUnread_.clear();
  platform::runDetached(markPostsReadInBatches(ids));
  const std::string key = co_await sources_.ownerId();
  if (userGeneration_ != u0 || key.empty()) co_return;
  auto seen = readSeenCounts(preferences().getString(kReplySeenCountsKey + key));
  std::map<std::string, base::DateTime> times;
  for (const std::string& id : ids) {
    const auto post = posts.find(id);
    // A watched post has no message list here, so only its last message time can be recorded,
    // which is what the refresh compares.
    if (post == posts.end()) {
      if (const auto last = watchLast.find(id); last != watchLast.end()) times.insert_or_assign(id, last->second);
      continue;
    }
    const int n = static_cast<int>(postMessages(post->second).size());
    if (seen[id] < n) seen[id] = n;
    for (const FeedbackMessage& message : timedMessages(post->second)) {
      const auto known = times.find(id);
      if (known == times.end() || known->second.isBefore(*message.time)) times.insert_or_assign(id, *message.time);
    }
  }
  preferences().setString(kReplySeenCountsKey + key, writeSeenCounts(seen));
  recordSeenAt(key, times);
}

// Sends the marks in groups of four: ten ids go out as 4, 4 and 2. QCoro tasks start when created,
// so a group runs concurrently, and the next one waits until all of it has ended.
QCoro::Task<> FeedbackReplyTracker::markPostsReadInBatches(std::vector<std::string> ids) {
  const auto mark = sources_.markRead;
  for (std::size_t first = 0; first < ids.size(); first += 4) {
    std::vector<QCoro::Task<>> group;
    for (std::size_t i = first; i < std::min(first + 4, ids.size()); ++i) {
      group.push_back([](auto call, std::string id) -> QCoro::Task<> {
        try {
          co_await call(std::move(id));
        } catch (const std::exception&) {
          // Read marks are best effort; the local record already counts them.
        }
      }(mark, ids[i]));
    }
    for (QCoro::Task<>& task : group) co_await std::move(task);
  }
}

void FeedbackReplyTracker::handleTrackerUserSwitch() {
  const std::string id = sources_.signedInUserId ? sources_.signedInUserId() : std::string();
  // currentUserId_ is unset until the first call, so that call goes through even when signed out,
  // where the id is an empty string. Later account changes that keep the same id are ignored.
  if (currentUserId_ && *currentUserId_ == id) return;
  currentUserId_ = id;
  ++userGeneration_;
  ++countGeneration_;
  publish({});
  watchUnread_.clear();
  postsById_.clear();
  watchLastMessageAt_.clear();
  platform::runDetached(refreshUnread());
}

FeedbackReplyTracker& replyTracker() {
  static FeedbackReplyTracker* tracker = [] {
    auto* made = new FeedbackReplyTracker(applicationReplyTrackerSources());
    // The tracker lives for the process, so its listener is never removed.
    static platform::ListenerHandle following =
        user_data::accountService().listeners().addListener([made] { made->handleTrackerUserSwitch(); });
    return made;
  }();
  return *tracker;
}

}  // namespace orvane::community
