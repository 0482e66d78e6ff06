/*
 * Holds the community list for one kind of post and keeps it current through reloads, paging and
 * account changes. A load fetches own posts, the first public page and the pinned posts, merges
 * them into result_ and notifies listeners; visibleEntries then filters that result. Two counters
 * guard against late answers: loadSerial_ lets only the newest load store its result, and
 * generation_ discards a next page requested before a refresh, kind change or account change.
 * Coroutines share alive_ so that they can tell whether the state still exists when they resume.
 */
#include "community/feedback/community_list_state.h"

#include <chrono>
#include <utility>

#include "common/backend/backend_settings.h"
#include "community/feedback/community_backend.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/http_client.h"
#include "user_data/account/account_service.h"

namespace orvane::community {

CommunityListSources applicationCommunityListSources() {
  return {.ownPosts = [] { return listAllMyFeedback(); },
          .publicPage = [](std::string type, int skip) { return listPublicFeedback(std::move(type), skip); },
          .pinnedPosts = [] { return fetchPinnedIdeas(); },
          .refreshUnread = [] { platform::runDetached(replyTracker().refreshUnread()); },
          .listenToAccount = [](std::function<void()> listener) {
            return user_data::accountService().listeners().addListener(std::move(listener));
          }};
}

// Each failure, from a refused request to a missing field, ends in nullopt, so one bad pinned post
// cannot fail the whole list load.
QCoro::Task<std::optional<nlohmann::json>> fetchPinnedIdea(std::string id) {
  try {
    platform::HttpHeaders headers = common::backendAuthHeaders();
    headers.emplace_back("Content-Type", "application/json");
    const platform::HttpResponse response =
        co_await platform::HttpClient{}.post(common::backendBaseUrl() + "/functions/getPublicFeedback",
                                             nlohmann::json{{"ideaId", id}}.dump(), headers, std::chrono::seconds(20));
    if (response.status < 200 || response.status > 299) co_return std::nullopt;
    const nlohmann::json reply = readCommunityReplyObject(response.body, "getPublicFeedback");
    const auto result = reply.find("result");
    if (result == reply.end() || !result->is_object()) co_return std::nullopt;
    const auto post = result->find("post");
    if (post == result->end() || !post->is_object()) co_return std::nullopt;
    const auto author = post->find("authorName");
    // The id alone is not enough: a post is listed as pinned only if its author name is the
    // official one.
    if (author == post->end() || *author != kOfficialAnnouncementAuthor) co_return std::nullopt;
    co_return std::as_const(*post);
  } catch (const std::exception&) {
    // A pinned post that cannot be read is simply not listed.
    co_return std::nullopt;
  }
}

QCoro::Task<std::vector<nlohmann::json>> fetchPinnedIdeas() {
  std::vector<QCoro::Task<std::optional<nlohmann::json>>> fetches;
  // QCoro tasks start running when created, so the requests overlap instead of queuing. Awaiting
  // them in order below keeps the posts in the order of kPinnedIdeaIds, whichever answers first.
  for (std::string_view id : kPinnedIdeaIds) fetches.push_back(fetchPinnedIdea(std::string(id)));
  std::vector<nlohmann::json> posts;
  for (auto& fetch : fetches) {
    if (auto post = co_await std::move(fetch)) posts.push_back(std::move(*post));
  }
  co_return posts;
}

CommunityListState::CommunityListState(CommunityListSources sources) : sources_(std::move(sources)) {
  startLoad(false);
  if (sources_.listenToAccount) account_ = sources_.listenToAccount([this] { handleAccountChange(); });
  if (sources_.refreshUnread) sources_.refreshUnread();
}

CommunityListState::~CommunityListState() {
  *alive_ = false;
  // Releases callers still waiting in settled, whose load will no longer report. Neither settled
  // nor refreshCommunityList touches a member after that wait.
  for (auto& waiter : settledWaiters_) waiter();
}

std::vector<CommunityListEntry> CommunityListState::visibleEntries() const {
  // There is no value before the first load succeeds or after the newest load failed; during a
  // reload the previous value is still shown.
  if (!result_.value) return {};
  return visibleCommunityEntries(*result_.value, kind_, onlyMine_);
}

QCoro::Task<CommunityListResult> CommunityListState::loadCommunityList(FeedbackType kind) {
  // Copies the sources: the state may be gone when the answers arrive.
  const CommunityListSources sources = sources_;
  // The three requests run one after another, and an exception from any of them fails the load as
  // a whole.
  std::vector<FeedbackPost> own = co_await sources.ownPosts();
  const PublicFeedbackSlice page = co_await sources.publicPage(std::string(feedbackTypeCode(kind)), 0);
  std::vector<nlohmann::json> pinned = co_await sources.pinnedPosts();
  co_return mergeCommunityFirstPage(own, page.items, page.hasMore, pinned);
}

void CommunityListState::startLoad(bool afterAccountChange) {
  // Makes earlier loads outdated: if load 1 answers after load 2 has started, its serial 1 no
  // longer matches 2 and its result is dropped.
  const int serial = ++loadSerial_;
  result_.pending = true;
  changes_.notifyChanged();
  // The lambda captures nothing and takes its state as parameters, because these are copied into
  // the coroutine frame while captures would die with the temporary lambda at the first
  // suspension.
  platform::runDetached([](CommunityListState* self, std::shared_ptr<bool> alive, int serial, bool afterAccountChange,
                           QCoro::Task<CommunityListResult> load) -> QCoro::Task<> {
    std::optional<CommunityListResult> value;
    std::optional<std::string> error;
    try {
      value = co_await std::move(load);
    } catch (const std::exception& failure) {
      error = failure.what();
    }
    // Must come before any use of self, which dangles once the state is destroyed.
    if (!*alive) co_return;
    // Done even for an outdated load: if a kind change replaced the account reload, the newer load
    // would not clear the flag.
    if (afterAccountChange) self->reloadingAfterAccountChange_ = false;
    if (serial == self->loadSerial_) {
      self->result_.pending = false;
      if (value) {
        self->result_.value = std::move(value);
        self->result_.error.reset();
      } else {
        self->result_.value.reset();
        self->result_.error = error;
      }
      // The list is moved out first, so a waiter that registers again does not change the vector
      // being walked. Outdated loads never get here, so waiters are held until the newest load
      // ends.
      auto waiters = std::move(self->settledWaiters_);
      self->settledWaiters_.clear();
      for (auto& waiter : waiters) waiter();
    }
    self->changes_.notifyChanged();
  }(this, alive_, serial, afterAccountChange, loadCommunityList(kind_)));
}

// Completes when loading ends, whether with a value or an error; the caller has to look at the
// result.
QCoro::Task<> CommunityListState::settled() {
  if (!result_.pending) co_return;
  platform::Completer<bool> done;
  settledWaiters_.push_back([done] { done.complete(true); });
  co_await done;
}

QCoro::Task<> CommunityListState::refreshCommunityList() {
  // Raised before the load starts, so a next page still under way is discarded on arrival and not
  // merged into the fresh list.
  ++generation_;
  loadingMore_ = false;
  startLoad(false);
  if (sources_.refreshUnread) sources_.refreshUnread();
  co_await settled();
}

void CommunityListState::selectCommunityKind(FeedbackType kind) {
  const FeedbackType chosen = communityKindOf(kind);
  // Compared after mapping, so a kind that maps to the current one causes no reload.
  if (chosen == kind_) return;
  kind_ = chosen;
  ++generation_;
  loadingMore_ = false;
  startLoad(false);
}

void CommunityListState::setOnlyMine(bool value) {
  // Only the filter in visibleEntries changes, so no request is needed.
  onlyMine_ = value;
  changes_.notifyChanged();
}

void CommunityListState::handleAccountChange() {
  ++generation_;
  reloadingAfterAccountChange_ = true;
  loadingMore_ = false;
  startLoad(true);
}

QCoro::Task<> CommunityListState::loadMoreCommunityPosts() {
  if (loadingMore_ || !result_.value || !result_.value->hasMore) co_return;
  // The next page is merged onto this snapshot, and its nextSkip says where that page begins.
  const CommunityListResult current = *result_.value;
  const int g = generation_;
  loadingMore_ = true;
  changes_.notifyChanged();
  const std::shared_ptr<bool> alive = alive_;
  // Copied so that the callable outlives the state if it is destroyed during the await.
  const auto page = sources_.publicPage;
  std::optional<PublicFeedbackSlice> slice;
  try {
    slice = co_await page(std::string(feedbackTypeCode(kind_)), current.nextSkip);
  } catch (const std::exception& error) {
    // Not shown: the list stays and the button comes back.
    platform::logLine(std::string("community load more failed: ") + error.what());
  }
  // After a generation change loadingMore_ was already reset and may belong to a newer request, so
  // it is left alone.
  if (!*alive || generation_ != g) co_return;
  if (slice) {
    result_.value = mergeCommunityNextPage(current, slice->items, slice->hasMore);
    result_.error.reset();
  }
  loadingMore_ = false;
  changes_.notifyChanged();
}

}  // namespace orvane::community
