#pragma once

#include <QObject>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "community/feedback/core/model_review_pages.h"
#include "community/feedback/core/submission_sort.h"
#include "community/feedback/model_review_client.h"
#include "platform/core/listenable.h"

namespace orvane::community {

// What the review queue asks of the page that shows it. Every member may be
// empty (a test that only watches the state).
struct ModelReviewQueueHooks {
  // Shows the review sheet for a marker's submission; true after a saved
  // approval, false after a saved rejection, none when it was closed.
  std::function<QCoro::Task<std::optional<bool>>(std::string markerId, std::string submissionId)> openReviewSheet{};
  // Shows a message of the viviz catalogue by key.
  std::function<void(std::string_view key)> say{};
  // Closes the review page and shows the marker's place on the home map.
  std::function<void(const QueueMarkerPlace& place)> showOnMap{};
  // Moves the home map to a reviewed marker.
  std::function<void(const std::string& markerId)> focusMarker{};
};

// The staff review queue of submitted 3D models: who may see it, the status
// filter and sort, the pages from the backend, "Load More" and the review
// and view-on-map actions. It never outlives its page: the page owns it, so a
// task that finds it gone knows the page was closed. UI event loop only.
class ModelReviewQueueState : public QObject {
  Q_OBJECT

 public:
  // One full load (offset 0) or its "Load More" merge.
  struct Page {
    std::int64_t generation = 0;
    bool done = false;
    std::optional<nlohmann::json> answer{};
    std::string error{};  // set when the load failed
  };

  explicit ModelReviewQueueState(ModelReviewQueueHooks hooks = {}, std::function<bool()> staffToolsEnabled = {},
                                 QObject* parent = nullptr);
  ~ModelReviewQueueState() override;

  // True while the account that opened the page is still signed in and staff.
  bool canReviewModels() const;

  const std::string& status() const { return status_; }
  SubmissionSort sort() const { return sort_; }
  const std::optional<std::string>& reviewingMarkerId() const { return reviewingMarkerId_; }
  bool loadingMore() const { return loadingMore_; }
  std::int64_t generation() const { return generation_; }
  // The current page; the first call starts the initial load.
  const Page& page();

  // One page of the queue from `offset`, for the current status and sort.
  QCoro::Task<nlohmann::json> loadReviewQueuePage(std::int64_t offset = 0);
  // Reloads from offset 0 and completes when that load ends.
  QCoro::Task<> refreshReviewQueue();
  void setReviewStatus(std::string status);
  void setReviewSort(SubmissionSort sort);
  QCoro::Task<> loadMoreReviewQueue(nlohmann::json current);
  QCoro::Task<> reviewQueuedSubmission(ModelReviewQueueRow row);
  void showQueuedModelOnMap(const ModelReviewQueueRow& row);

 signals:
  // Any field changed: the page rebuilds.
  void changed();

 private:
  QCoro::Task<> startFullLoad();
  QCoro::Task<std::optional<bool>> confirmSubmissionStillPending(std::string markerId,
                                                                 std::string expectedSubmissionId);
  void say(std::string_view key) const;

  ModelReviewQueueHooks hooks_;
  std::function<bool()> staffToolsEnabled_;
  std::optional<std::string> ownerId_;
  std::string status_ = "pending";
  SubmissionSort sort_ = SubmissionSort::newest;
  std::optional<std::string> reviewingMarkerId_;
  bool loadingMore_ = false;
  std::int64_t generation_ = 0;
  std::optional<Page> page_;
  platform::ListenerHandle accountListener_;
  // Expires with the state: tasks check it after every wait.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::community
