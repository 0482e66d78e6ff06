#pragma once

#include <QWidget>
#include <functional>

#include "community/feedback/core/model_review_pages.h"

namespace orvane::community {

// One submission of the staff queue: icon, name, submitter, status line and
// time, the reason of a rejected one, then "View on Map" and, for a pending
// one, "Review"; both disabled while `busy`. Closed by a divider line.
class ReviewQueueCard : public QWidget {
 public:
  ReviewQueueCard(const ModelReviewQueueRow& row, bool busy, std::function<void()> onViewOnMap,
                  std::function<void()> onReview, QWidget* parent = nullptr);
};

}  // namespace orvane::community
