#pragma once

#include <QToolButton>
#include <functional>

#include "community/feedback/core/submission_sort.h"

namespace orvane::community {

// The sort button of the submission lists: its face is the current order's
// label and arrow in the accent colour, its tooltip the order's menu label;
// the menu lists the four orders, the current one checked. Choosing any
// (also the current one) calls `onChosen`.
class SubmissionSortMenu : public QToolButton {
 public:
  SubmissionSortMenu(SubmissionSort current, std::function<void(SubmissionSort)> onChosen, QWidget* parent = nullptr);
};

}  // namespace orvane::community
