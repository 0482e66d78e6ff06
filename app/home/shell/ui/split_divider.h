#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>

#include "home/shell/core/workspace_layout.h"
#include "map/surface/core/surface_rect.h"

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::home {

// The divider between the home map and the side pane: drawn on its
// rectangle with a resize cursor of its axis, it takes drags along the axis
// only (reporting the pointer's global position), their end, and a double
// tap that resets the share. Its touch area is at least 24 px across,
// centred on the rectangle.
class SplitDivider : public QWidget {
 public:
  static constexpr int kMinimumTouchExtent = 24;

  struct Actions {
    std::function<void(QPointF globalPosition)> dragUpdate{};
    std::function<void()> dragEnd{};
    std::function<void()> reset{};
  };

  SplitDivider(Actions actions, QWidget* parent = nullptr);

  // Places the divider on `rect` (its parent's coordinates) along `axis`.
  void place(const map::SurfaceRect& rect, WorkspaceAxis axis);
  // The drawn part, in the divider's own coordinates.
  QRect drawnRect() const { return drawn_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Actions actions_;
  WorkspaceAxis axis_ = WorkspaceAxis::horizontal;
  QRect drawn_;
  platform::ui::GestureTracker* gestures_;
};

}  // namespace orvane::home
