#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "home/shell/core/workspace_layout.h"

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::home {

class HomeWorkspaceState;

// What the workspace view hands the divider of a split layout.
struct WorkspaceDivider {
  map::SurfaceRect rect{};  // in the workspace view's coordinates
  WorkspaceAxis axis = WorkspaceAxis::horizontal;
  bool mapFirst = true;
  double fraction = 0.5;  // the map fraction the layout applied
  // Moves the divider by a distance in pixels along the axis (not stored).
  std::function<void(double distance)> move{};
  // Stores the current fraction (the end of a drag).
  std::function<void()> commit{};
  // Evens the split.
  std::function<void()> reset{};
};

// The divider of `layout`, acting on `state` through the workspace commands
// (dragWorkspaceDivider, commitWorkspaceDivider, resetWorkspaceDivider); none
// when the layout has no divider rectangle. `state` outlives the divider.
std::optional<WorkspaceDivider> workspaceDividerFor(const WorkspaceLayout& layout, HomeWorkspaceState& state);

// The bar between the two panes of a split workspace: placed on the divider
// rectangle, filled with a muted outline colour, dragged along its axis to
// share the space (committed at the end of the drag), double-tapped to even
// the split, and adjustable as an accessible slider in steps of 24 pixels.
class WorkspaceSplitDivider : public QWidget {
 public:
  // The pixels one accessible increase or decrease moves the divider.
  static constexpr double kAccessibleStep = 24;

  explicit WorkspaceSplitDivider(WorkspaceDivider divider, QWidget* parent = nullptr);

  // Takes a new description (after a new layout) and its rectangle.
  void setDivider(WorkspaceDivider divider);
  const WorkspaceDivider& divider() const { return divider_; }

  // The accessible slider's value now, after an increase and after a decrease.
  std::string valueText() const;
  std::string increasedValueText() const;
  std::string decreasedValueText() const;
  // The accessible actions: the map pane grows (increase) or shrinks by one
  // step, committed at once.
  void increase();
  void decrease();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void step(double distance);

  WorkspaceDivider divider_;
  platform::ui::GestureTracker* gestures_;
};

}  // namespace orvane::home
