/*
 * Shows a column of rows in a scroll area whose fixed height is computed by the state object.
 * Resize events of the leading rows feed their heights into that state, and a queued fit then
 * decides whether the height is set anew.
 */
#include "planning/eclipse_planner/ui/height_capped_list.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace orvane::planning {

HeightCappedList::HeightCappedList(std::vector<QWidget*> rows, double maximum, QWidget* parent)
    : QScrollArea(parent), rows_(std::move(rows)), maximum_(maximum) {
  setObjectName(QStringLiteral("heightCappedList"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setViewportMargins(0, 0, 0, 0);
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // The layout reparents each row to the body, so Qt deletes the rows with the list and rows_
    // merely borrows them.
    column->addWidget(rows_[i]);
    // The first rows report their laid-out height after each layout.
    if (static_cast<int>(i) < kMeasuredRows) rows_[i]->installEventFilter(this);
  }
  column->addStretch(1);
  setWidget(body);
  applyHeight();
}

bool HeightCappedList::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    for (std::size_t i = 0; i < rows_.size() && static_cast<int>(i) < kMeasuredRows; ++i) {
      if (rows_[i] == watched) report(static_cast<int>(i), rows_[i]->height());
    }
  }
  // QScrollArea uses its own filter to follow resizes of the widget it holds, so the event must be
  // passed on.
  return QScrollArea::eventFilter(watched, event);
}

void HeightCappedList::report(int index, double height) {
  if (!state_.recordRowHeight(index, height)) return;
  // The report arrives in the middle of a layout, so the fit waits for the event loop; with this
  // as context, the timer is dropped if the list is destroyed first.
  QTimer::singleShot(0, this, [this] {
    if (state_.fit(maximum_)) applyHeight();
  });
}

// Rounding up keeps the last row whole: a height of 240.2 becomes 241, not 240.
void HeightCappedList::applyHeight() { setFixedHeight(static_cast<int>(std::ceil(state_.buildHeight(maximum_)))); }

}  // namespace orvane::planning
