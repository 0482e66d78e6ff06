#include "common/widgets/controls/swipe_action_group.h"

#include "common/widgets/controls/swipe_action.h"

namespace orvane::common::inline widgets {

void SwipeActionGroup::rowOpened(SwipeActionRow* row) {
  SwipeActionRow* previous = openRow_;
  openRow_ = row;
  if (previous != nullptr && previous != row) previous->setOpen(false);
}

void SwipeActionGroup::forgetOpenRow(const SwipeActionRow* row) {
  if (openRow_ == row) openRow_ = nullptr;
}

}  // namespace orvane::common::widgets
