#pragma once

#include <QWidget>
#include <functional>

#include "community/feedback/core/model_submission.h"

class QToolButton;

namespace orvane::community {

// One of the user's own submissions: icon, name, status line with its time,
// and for a rejected one or one with changes requested, a toggle that shows
// the reviewer's reason below. Closed by a divider line.
class SubmissionReviewCard : public QWidget {
 public:
  SubmissionReviewCard(const ModelSubmission& submission, bool expanded, std::function<void()> onToggle,
                       QWidget* parent = nullptr);
  // The status is "rejected" or "changes_requested".
  static bool needsReason(const ModelSubmission& submission);
  // The expand control; null when the submission has no reason to show.
  QToolButton* toggle() const { return toggle_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool needsReason_ = false;
  std::function<void()> onToggle_;
  QToolButton* toggle_ = nullptr;
};

}  // namespace orvane::community
