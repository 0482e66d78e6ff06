#pragma once

#include <QWidget>
#include <functional>
#include <map>

#include "home/shell/core/workspace_layout.h"
#include "platform/core/listener_handle.h"

namespace orvane::home {

class HomeWorkspaceState;
class WorkspaceSplitDivider;

// The home workspace: lays the map and viewfinder panes out for its own size
// and the workspace settings, places the view each pane builder makes,
// publishes each pane's geometry to it and puts the split divider between
// two panes. A
// pane builder is told whether the layout has a map pane. Relays itself out
// when the settings notify or its size changes; builds the panes anew when
// the map pane comes or goes.
class HomeWorkspaceView : public QWidget {
 public:
  // Makes a pane's view under `parent`.
  using PaneBuilder = std::function<QWidget*(bool mapPanePresent, QWidget* parent)>;

  HomeWorkspaceView(HomeWorkspaceState& settings, PaneBuilder mapPane, PaneBuilder viewfinderPane,
                    QWidget* parent = nullptr);

  const WorkspaceLayout& layout() const { return layout_; }
  // The pane's view, or nullptr when the layout does not show it.
  QWidget* pane(WorkspacePane pane) const;
  // The divider between the panes, or nullptr without a split.
  WorkspaceSplitDivider* divider() const { return divider_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void relayOut();

  HomeWorkspaceState& settings_;
  PaneBuilder mapPaneBuilder_;
  PaneBuilder viewfinderPaneBuilder_;
  WorkspaceLayout layout_;
  std::map<WorkspacePane, QWidget*> panes_;
  std::optional<bool> builtWithMapPane_;
  WorkspaceSplitDivider* divider_ = nullptr;
  platform::ListenerHandle settingsListener_;
};

}  // namespace orvane::home
