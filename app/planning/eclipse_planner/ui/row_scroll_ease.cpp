/*
 * Moves a list's scroll bar to a row in one timed motion. scrollTo fixes the start and end values,
 * then the animation's listener writes the value between them to whatever list the callback
 * returns at that step.
 */
#include "planning/eclipse_planner/ui/row_scroll_ease.h"

#include <QLayout>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace orvane::planning {

RowScrollEase::RowScrollEase(std::function<QScrollArea*()> list)
    : list_(std::move(list)),
      animation_(platform::ui::Motion{std::chrono::milliseconds(350), platform::ui::curves::easeOut}) {
  listener_ = animation_.addListener([this] {
    if (QScrollArea* area = list_()) {
      area->verticalScrollBar()->setValue(
          static_cast<int>(std::lround(platform::ui::Animation::lerp(from_, to_, animation_.value()))));
    }
  });
}

// The listener captures this, so it is taken off before the members it reads are destroyed.
RowScrollEase::~RowScrollEase() { listener_.remove(); }

bool RowScrollEase::scrollTo(const QWidget* row) {
  QScrollArea* area = list_();
  if (row == nullptr || area == nullptr || area->widget() == nullptr) return false;
  // A list rebuilt a moment ago has not been laid out yet.
  if (QLayout* layout = area->widget()->layout()) layout->activate();
  const QScrollBar* bar = area->verticalScrollBar();
  const int top = row->mapTo(area->widget(), QPoint(0, 0)).y();
  const double free = area->viewport()->height() - row->height();
  // With a 600 px viewport and a 100 px row, 500 px stay free: a row at 400 gives 400 - 150 = 250,
  // one at 100 gives -50, held at 0.
  to_ = static_cast<int>(std::lround(std::clamp(top - 0.3 * free, 0.0, static_cast<double>(bar->maximum()))));
  from_ = bar->value();
  animation_.setValue(0);
  animation_.forward();
  return true;
}

}  // namespace orvane::planning
