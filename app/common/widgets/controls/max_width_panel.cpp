#include "common/widgets/controls/max_width_panel.h"

#include <algorithm>

namespace orvane::common::inline widgets {

MaxWidthPanel::MaxWidthPanel(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
  child_->setParent(this);
}

void MaxWidthPanel::resizeEvent(QResizeEvent*) {
  const int w = std::min(width(), kMaxWidth);
  const int h = std::min(height(), child_->sizeHint().expandedTo(child_->minimumSize()).height());
  child_->setGeometry((width() - w) / 2, height() - h, w, h);
}

}  // namespace orvane::common::widgets
