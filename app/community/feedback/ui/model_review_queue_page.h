#pragma once

#include <QWidget>

#include "community/feedback/model_review_queue_state.h"

class QVBoxLayout;

namespace orvane::community {

// The staff page of submitted 3D models ("Model Review"): the status chips,
// the queue with its "View on Map" and "Review" actions and "Load More"; for
// anyone but the staff account that opened it, only "Administrator access is
// required.". Refresh: the status chip again, the retry button, or the
// keyboard's refresh key.
class ModelReviewQueuePage : public QWidget {
 public:
  // `hooks` members left empty get the application's: the review sheet over
  // this page, snack messages, and the home map.
  explicit ModelReviewQueuePage(ModelReviewQueueHooks hooks = {}, std::function<bool()> staffToolsEnabled = {},
                                QWidget* parent = nullptr);
  ModelReviewQueueState& state() { return *state_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void rebuild();
  QWidget* buildBody();

  ModelReviewQueueState* state_ = nullptr;
  QWidget* actions_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QWidget* body_ = nullptr;
};

}  // namespace orvane::community
