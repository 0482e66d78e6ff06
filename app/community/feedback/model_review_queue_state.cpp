/*
 * Keeps the paged list behind the staff review page and announces each change through changed(). A
 * full load stamps its page with the current generation, and a refresh or a new filter or sort
 * raises that number first, so late answers to older requests are recognised and dropped. A review
 * confirms that the submission is still pending, opens the sheet and then reloads the queue. Tasks
 * hold a weak reference to alive_, because the state may be deleted while they wait.
 */
#include "community/feedback/model_review_queue_state.h"

#include <QMetaObject>

#include "common/backend/signed_in_user.h"
#include "platform/core/async.h"
#include "user_data/account/account_service.h"

namespace orvane::community {

namespace {

FeedbackRequestError queueClosed() {
  return FeedbackRequestError(kAccountRefusedStatus, kAccountRefusedCode,
                              "orvaneAdminModelSubmissions: the account may not review models");
}

}  // namespace

// The owner is fixed here for the state's whole life, and an empty staffToolsEnabled falls back to
// the staff flag of the signed-in user.
ModelReviewQueueState::ModelReviewQueueState(ModelReviewQueueHooks hooks, std::function<bool()> staffToolsEnabled,
                                             QObject* parent)
    : QObject(parent),
      hooks_(std::move(hooks)),
      staffToolsEnabled_(staffToolsEnabled ? std::move(staffToolsEnabled)
                                         : std::function<bool()>([] { return common::isStaffUser(); })),
      ownerId_(signedInUserId()) {
  // An account change only rebuilds: canReviewModels is asked again.
  accountListener_ = user_data::accountService().listeners().addListener([this] { emit changed(); });
}

ModelReviewQueueState::~ModelReviewQueueState() = default;

bool ModelReviewQueueState::canReviewModels() const {
  // Another staff account does not pass either, since its id differs from the owner's; when the
  // owner signs in again the queue opens again.
  return ownerId_ && signedInUserId() == ownerId_ && staffToolsEnabled_();
}

void ModelReviewQueueState::say(std::string_view key) const {
  if (hooks_.say) hooks_.say(key);
}

const ModelReviewQueueState::Page& ModelReviewQueueState::page() {
  // The task runs at once up to its first wait and sets page_ on the way, so the dereference below
  // finds a value. changed() is emitted inside this call, too.
  if (!page_) platform::runDetached(startFullLoad());
  return *page_;
}

QCoro::Task<nlohmann::json> ModelReviewQueueState::loadReviewQueuePage(std::int64_t offset) {
  if (!canReviewModels()) throw queueClosed();
  const std::weak_ptr<int> alive = alive_;
  nlohmann::json answer = co_await modelReviewClient().callModelReviewFunction(
      "orvaneAdminModelSubmissions",
      {{"status", status_}, {"offset", offset}, {"sort", std::string(submissionSortName(sort_))}});
  // The order matters: canReviewModels reads members, which are gone once alive has expired.
  if (alive.expired() || !canReviewModels()) throw queueClosed();
  co_return answer;
}

QCoro::Task<> ModelReviewQueueState::startFullLoad() {
  const std::int64_t generation = generation_;
  page_ = Page{.generation = generation};
  emit changed();
  const std::weak_ptr<int> alive = alive_;
  // The outcome is gathered in a local page, so nothing of this object is touched until the check
  // after the wait has passed.
  Page finished{.generation = generation, .done = true};
  try {
    nlohmann::json answer = co_await loadReviewQueuePage(0);
    // The rows are read here so that a malformed answer shows the error view.
    (void)readReviewQueueRows(answer);
    finished.answer = std::move(answer);
  } catch (const std::exception& error) {
    finished.error = error.what();
  }
  // Example: the first load has generation 0, then a new sort raises it to 1 and installs its own
  // page. The answer of load 0 finds 1 in page_ and is dropped.
  if (alive.expired() || !page_ || page_->generation != generation) co_return;
  page_ = std::move(finished);
  emit changed();
}

QCoro::Task<> ModelReviewQueueState::refreshReviewQueue() {
  ++generation_;
  co_await startFullLoad();
}

void ModelReviewQueueState::setReviewStatus(std::string status) {
  // Choosing the same status again still reloads, unlike the sort. The new value must be stored
  // before the load starts, because the request reads status_ at once.
  ++generation_;
  status_ = std::move(status);
  platform::runDetached(startFullLoad());
}

void ModelReviewQueueState::setReviewSort(SubmissionSort sort) {
  if (sort == sort_) return;
  ++generation_;
  sort_ = sort;
  platform::runDetached(startFullLoad());
}

QCoro::Task<> ModelReviewQueueState::loadMoreReviewQueue(nlohmann::json current) {
  // One extra page at a time; a second request would ask for the same offset and append the same
  // rows twice.
  if (loadingMore_) co_return;
  const std::int64_t generation = generation_;
  loadingMore_ = true;
  emit changed();
  const std::weak_ptr<int> alive = alive_;
  try {
    const std::int64_t offset = answerNextOffset(current);
    const nlohmann::json next = co_await loadReviewQueuePage(offset);
    // If the list was reloaded during the wait, this page belongs to the old one and must not be
    // merged over the new.
    if (!alive.expired() && canReviewModels() && generation_ == generation) {
      // The merged list is read once before it replaces page_, so a malformed page leaves the
      // shown list as it was.
      nlohmann::json merged = appendReviewQueuePage(current, next);
      (void)readReviewQueueRows(merged);
      page_ = Page{.generation = generation, .done = true, .answer = std::move(merged)};
    }
  } catch (const std::exception&) {
    if (!alive.expired() && canReviewModels()) say("mreview_load_failed");
  }
  if (alive.expired()) co_return;
  // Cleared on success, on failure and for a dropped page alike; otherwise no further page could
  // be loaded.
  loadingMore_ = false;
  emit changed();
}

QCoro::Task<std::optional<bool>> ModelReviewQueueState::confirmSubmissionStillPending(
    std::string markerId, std::string expectedSubmissionId) {
  const std::weak_ptr<int> alive = alive_;
  try {
    const nlohmann::json answer = co_await modelReviewClient().fetchSubmittedModelReview(markerId);
    if (alive.expired()) co_return std::nullopt;
    const auto current = answer.find("current");
    if (current == answer.end() || !current->is_object()) {
      throw ModelSubmissionFormatError("orvaneSubmittedModelReview: the answer has no \"current\" object");
    }
    const auto status = current->find("status");
    const auto submission = current->find("submissionId");
    const std::string currentId = submission != current->end() && submission->is_string() ? submission->get<std::string>()
                                                                                          : std::string();
    // With "s1" expected, a pending "s2" is refused because the marker has a newer or different
    // submission. An empty expected id accepts whichever submission is pending.
    if (status == current->end() || !status->is_string() || status->get<std::string>() != "pending" ||
        (!expectedSubmissionId.empty() && currentId != expectedSubmissionId)) {
      say("mreview_changed");
      co_return std::nullopt;
    }
    if (!canReviewModels() || !hooks_.openReviewSheet) co_return std::nullopt;
    // The sheet gets the id the backend just reported, which matters when the row carried none.
    co_return co_await hooks_.openReviewSheet(markerId, currentId);
  } catch (const std::exception&) {
    if (!alive.expired()) say("mreview_load_failed");
  }
  co_return std::nullopt;
}

QCoro::Task<> ModelReviewQueueState::reviewQueuedSubmission(ModelReviewQueueRow row) {
  // One review at a time: the marker id stays set until the reload below has ended.
  if (!canReviewModels() || reviewingMarkerId_) co_return;
  const std::string markerId = row.submission.markerId;
  reviewingMarkerId_ = markerId;
  emit changed();
  const std::weak_ptr<int> alive = alive_;
  const std::optional<bool> decision = co_await confirmSubmissionStillPending(markerId, row.submission.submissionId);
  if (!alive.expired() && canReviewModels()) {
    // This tests that there is a decision, not its value, so a rejection moves the map as well.
    // The queue is reloaded even without one, as the row may be out of date.
    if (decision && hooks_.focusMarker) hooks_.focusMarker(markerId);
    co_await refreshReviewQueue();
  }
  if (alive.expired()) co_return;
  reviewingMarkerId_.reset();
  emit changed();
}

void ModelReviewQueueState::showQueuedModelOnMap(const ModelReviewQueueRow& row) {
  if (!canReviewModels()) return;
  const std::optional<QueueMarkerPlace> place = readQueueMarkerPlace(row.marker);
  // A marker whose id differs from the submission's would show the wrong place, so it is treated
  // like an unreadable one.
  if (!place || place->markerId != row.submission.markerId) {
    say("mreview_load_failed");
    return;
  }
  if (hooks_.showOnMap) hooks_.showOnMap(*place);
}

}  // namespace orvane::community
