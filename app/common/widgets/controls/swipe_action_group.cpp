#include "common/widgets/controls/swipe_action_group.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "common/widgets/controls/swipe_action.h"

namespace orvane::common::inline widgets {

void SwipeActionGroup::closeOnVerticalScroll(QAbstractScrollArea* list) {
  connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (openRow_ != nullptr) openRow_->slideOpen(false);
  });
}

void SwipeActionGroup::rowOpened(SwipeActionRow* row) {
  SwipeActionRow* previous = openRow_;
  openRow_ = row;
  if (previous != nullptr && previous != row) previous->setOpen(false);
}

void SwipeActionGroup::rowStartedDrag(SwipeActionRow* row) {
  SwipeActionRow* previous = openRow_;
  openRow_ = row;
  if (previous != nullptr && previous != row) previous->slideOpen(false);
}

void SwipeActionGroup::forgetOpenRow(const SwipeActionRow* row) {
  if (openRow_ == row) openRow_ = nullptr;
}

}  // namespace orvane::common::widgets
