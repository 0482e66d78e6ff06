#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "common/widgets/panes/floating_panel_anchor.h"
#include "common/widgets/panes/floating_panel_controller.h"
#include "common/widgets/panes/pane_navigator_host.h"
#include "home/shell/core/workspace_layout.h"
#include "home/shell/workspace_pane_commands.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::home {

class HomeWorkspaceState;
class WorkspaceSplitDivider;

// The home workspace: lays the map and viewfinder panes out for its own size
// and the workspace settings, places the view each pane builder makes (on
// the pane's own page stack, a PaneNavigatorHost active while the pane is
// shown, so that its dialogs and sheets cover the pane only),
// publishes each pane's geometry to it and puts the split divider between
// two panes. Publishes the layout menu (HomeWorkspaceScope) to the panes.
// A pane builder is told whether the layout has a map pane and which pane
// shows the date-time panel; the panes are built anew when either changes.
// A pane the layout hides stays built (its content keeps its state) at the
// rectangle it last had, hidden. One frame after each layout the view tells
// the state the layout it shows and `viewfinderShown` whether the
// viewfinder pane is shown.
class HomeWorkspaceView : public QWidget {
 public:
  // Makes a pane's view under `parent`.
  struct PaneContext {
    bool mapPanePresent = false;
    WorkspacePane dateTimePane = WorkspacePane::map;  // the pane that shows the date-time panel
  };
  using PaneBuilder = std::function<QWidget*(const PaneContext& context, QWidget* parent)>;

  struct Options {
    // Whether the window can show both panes: without it the viewfinder is
    // shown alone and no layout menu is offered.
    bool splitPossible = true;
    WorkspaceViewfinderSwitch viewfinder{};
    // Set one frame after each layout to whether it shows the viewfinder.
    platform::ValueNotifier<bool>* viewfinderShown = nullptr;
  };

  HomeWorkspaceView(HomeWorkspaceState& settings, PaneBuilder mapPane, PaneBuilder viewfinderPane,
                    Options options, QWidget* parent = nullptr);
  ~HomeWorkspaceView() override;

  const WorkspaceLayout& layout() const { return layout_; }
  // The pane's view, or nullptr when the layout does not show it.
  QWidget* pane(WorkspacePane pane) const;
  // The pane's view whether shown or not.
  QWidget* paneView(WorkspacePane pane) const;
  // The page stack around the pane's view: the pane's area in the workspace.
  common::PaneNavigatorHost* paneHost(WorkspacePane pane) const;
  // The divider between the panes, or nullptr without a split.
  WorkspaceSplitDivider* divider() const { return divider_; }
  // The pane that shows the date-time panel now.
  WorkspacePane dateTimePane() const;
  // The floating panel of the pane (its short messages), kept for the
  // view's life, and the anchor that the pane's current view carries: open
  // while the pane is shown, keeping the map's covered bottom free in the map
  // pane. The anchor is nullptr before the panes are built.
  common::FloatingPanelController& panelController(WorkspacePane pane);
  common::FloatingPanelAnchor* panelAnchor(WorkspacePane pane) const;

  // The layout menu beside `anchor`; a choice arriving after the view is gone
  // is dropped.
  void openWorkspaceMenu(QWidget* anchor);
  // The round button that opens the layout menu, or an empty box of no size
  // when the window cannot show both panes.
  QWidget* buildWorkspaceMenuButton(QWidget* parent);
  void applyWorkspaceAction(WorkspaceAction action);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void relayOut();
  void placePanes();
  void publishAfterFrame();
  void onFocusChanged(QWidget* now);
  void followMapReserve();

  HomeWorkspaceState& settings_;
  PaneBuilder mapPaneBuilder_;
  PaneBuilder viewfinderPaneBuilder_;
  Options options_;
  WorkspaceLayout layout_;
  std::map<WorkspacePane, QWidget*> panes_;
  std::map<WorkspacePane, common::PaneNavigatorHost*> hosts_;
  std::map<WorkspacePane, map::SurfaceRect> lastPaneRects_;
  // Anchors after controllers: an anchor releases its claim as it goes.
  std::map<WorkspacePane, std::unique_ptr<common::FloatingPanelController>> panelControllers_;
  std::map<WorkspacePane, std::unique_ptr<common::FloatingPanelAnchor>> panelAnchors_;
  platform::ListenerHandle reserveListener_;
  std::optional<PaneContext> builtFor_;
  WorkspaceSplitDivider* divider_ = nullptr;
  bool publishScheduled_ = false;
  platform::ListenerHandle settingsListener_;
  QMetaObject::Connection focusConnection_;
};

}  // namespace orvane::home
