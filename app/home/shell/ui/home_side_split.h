#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "home/shell/core/home_workspace_request.h"
#include "home/shell/core/side_split_geometry.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/navigator.h"

namespace orvane::home {

class SplitDivider;

// The side pane's own page stack: first a plain page in the background
// colour, then the waiting page when there is one (taken from the side pane).
// Closes the side pane once its last page above the plain one has gone.
class SidePanePageStack : public platform::ui::Navigator {
 public:
  explicit SidePanePageStack(QWidget* parent = nullptr);

 private:
  platform::ListenerHandle observer_;
};

// The shares of the side split the user chose.
struct HomeSideSplitState {
  std::optional<double> userFraction{};   // without a hinge; stored
  std::optional<double> hingeFraction{};  // with a hinge; for this run only
  std::optional<double> dragFraction{};   // while the divider is dragged
};

// The home map with, while the side pane is open on a split window, the
// pane's page stack beside it and a divider between them. The user's share
// is kept in "home_split_map_fraction". When the window becomes too narrow
// the pane closes (after the frame). While shown, its route is the one that
// opens pages in the side pane.
class HomeSideSplit : public QWidget {
 public:
  explicit HomeSideSplit(QWidget* map, QWidget* parent = nullptr);
  ~HomeSideSplit() override;

  QWidget* map() const { return map_; }
  SidePanePageStack* pageStack() const { return pageStack_; }
  SplitDivider* divider() const { return divider_; }
  const HomeSideSplitState& state() const { return state_; }
  // The split in effect, none while the map fills the view.
  const std::optional<SplitGeometry>& geometry() const { return geometry_; }

  // The window's folds and hinges (the desktop reports none).
  void setDisplayFeatures(std::vector<DisplayFeature> features);

  // The divider's actions.
  void dragDivider(QPointF globalPosition);
  void endDividerDrag();
  void resetDivider();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void rebuild();
  bool hasHinge() const;
  map::SurfaceSize viewSize() const;

  QPointer<QWidget> map_;
  SidePanePageStack* pageStack_ = nullptr;
  SplitDivider* divider_ = nullptr;
  HomeSideSplitState state_;
  std::vector<DisplayFeature> displayFeatures_;
  std::optional<SplitGeometry> geometry_;
  bool closeScheduled_ = false;
  platform::ListenerHandle openListener_;
};

}  // namespace orvane::home
