#pragma once

#include <QScrollArea>
#include <vector>

#include "planning/eclipse_planner/core/height_capped_list_state.h"

class QVBoxLayout;

namespace orvane::planning {

// A vertical list exactly as tall as the leading rows that fit whole under
// `maximum`, so the last visible row is never cut; the rest scroll in. Only
// the first twelve rows are measured; one fit runs per event-loop turn.
class HeightCappedList : public QScrollArea {
 public:
  HeightCappedList(std::vector<QWidget*> rows, double maximum, QWidget* parent = nullptr);
  const HeightCappedListState& state() const { return state_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void report(int index, double height);
  void applyHeight();

  std::vector<QWidget*> rows_;
  double maximum_;
  HeightCappedListState state_;
};

}  // namespace orvane::planning
