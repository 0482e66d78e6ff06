#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/state/coalesced_notifier.h"
#include "community/feedback/core/community_list.h"
#include "community/feedback/core/community_replies.h"
#include "community/feedback/core/feedback_type.h"
#include "platform/core/listener_handle.h"

namespace orvane::community {

// The public name of the official account whose announcements are pinned.
inline constexpr const char* kOfficialAnnouncementAuthor = "Orvane Team";

// Where the community list loads from. Tests replace members.
struct CommunityListSources {
  std::function<QCoro::Task<std::vector<FeedbackPost>>()> ownPosts;
  std::function<QCoro::Task<PublicFeedbackSlice>(std::string typeCode, int skip)> publicPage;
  std::function<QCoro::Task<std::vector<nlohmann::json>>()> pinnedPosts;
  // Started without waiting by every refresh and when the page opens.
  std::function<void()> refreshUnread;
  // Told of every sign-in, sign-out and user switch.
  std::function<platform::ListenerHandle(std::function<void()>)> listenToAccount;
};
// listAllMyFeedback, listPublicFeedback, fetchPinnedIdeas, the reply tracker
// and the account service.
CommunityListSources applicationCommunityListSources();

// The pinned announcement posts that came back, in the order of kPinnedIdeaIds.
QCoro::Task<std::vector<nlohmann::json>> fetchPinnedIdeas();
// The public post `id` when the official account wrote it; none for any failure.
QCoro::Task<std::optional<nlohmann::json>> fetchPinnedIdea(std::string id);

// What the list body shows: the last result or failure, and whether a load
// is running (the previous value stays while it is replaced).
struct CommunityListLoad {
  bool pending = true;
  std::optional<CommunityListResult> value;
  std::optional<std::string> error;
};

// The state of one community page: the selected kind, the "Only Mine"
// filter and the merged list of own, public and pinned posts, page by page.
// Every change is told through changes(). Used on the UI loop; results that
// arrive after it is gone change nothing.
class CommunityListState {
 public:
  explicit CommunityListState(CommunityListSources sources);
  ~CommunityListState();
  CommunityListState(const CommunityListState&) = delete;
  CommunityListState& operator=(const CommunityListState&) = delete;

  common::CoalescedNotifier& changes() { return changes_; }
  FeedbackType kind() const { return kind_; }
  bool onlyMine() const { return onlyMine_; }
  bool loadingMore() const { return loadingMore_; }
  bool reloadingAfterAccountChange() const { return reloadingAfterAccountChange_; }
  const CommunityListLoad& result() const { return result_; }
  // The entries of the current result that the filters let through.
  std::vector<CommunityListEntry> visibleEntries() const;

  // Reloads the first page and recounts the unread replies; completes when
  // the load has settled (a failure shows in result()).
  QCoro::Task<> refreshCommunityList();
  void selectCommunityKind(FeedbackType kind);
  void setOnlyMine(bool value);
  // Appends the next public page to the result on screen.
  QCoro::Task<> loadMoreCommunityPosts();
  // Completes when the load now running has settled.
  QCoro::Task<> settled();

 private:
  QCoro::Task<CommunityListResult> loadCommunityList(FeedbackType kind);
  void startLoad(bool afterAccountChange);
  void handleAccountChange();

  CommunityListSources sources_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  common::CoalescedNotifier changes_;
  FeedbackType kind_ = FeedbackType::generalFeedback;
  bool onlyMine_ = false;
  int generation_ = 0;
  bool loadingMore_ = false;
  bool reloadingAfterAccountChange_ = false;
  CommunityListLoad result_;
  int loadSerial_ = 0;
  std::vector<std::function<void()>> settledWaiters_;
  platform::ListenerHandle account_;
};

}  // namespace orvane::community
