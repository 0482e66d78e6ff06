#pragma once

#include <QPointF>
#include <QWidget>
#include <utility>
#include <vector>

#include "common/geo/web_mercator.h"

namespace orvane::map {

// The box over a placed model's handles: it takes the pointer only within
// 22 px of the handles' anchor or lines (positions shifted by the box's two
// offsets), so a press elsewhere reaches the map below. Its children draw
// the handles.
class HandleHitArea : public QWidget {
 public:
  explicit HandleHitArea(QWidget* parent = nullptr);

  // The handles in the shifted coordinates, and the shift (x, y) added to a
  // position in this box before it is tested.
  void setHandles(common::PlanePoint anchor, std::vector<std::pair<common::PlanePoint, common::PlanePoint>> segments,
                  common::PlanePoint shift);

  // Whether the box takes a pointer at `position` (its own coordinates).
  bool acceptsPointer(QPointF position) const;

 private:
  void updateMask();

  common::PlanePoint anchor_{};
  std::vector<std::pair<common::PlanePoint, common::PlanePoint>> segments_;
  common::PlanePoint shift_{};
};

}  // namespace orvane::map
