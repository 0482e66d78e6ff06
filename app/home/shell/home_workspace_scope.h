#pragma once

#include <functional>

class QWidget;

namespace orvane::home {

// What the home workspace view publishes to everything inside it (as a
// scope), so that pane content can offer the workspace layout menu.
struct HomeWorkspaceScope {
  // Makes the view's layout menu button, parented by `parent`.
  std::function<QWidget*(QWidget* parent)> buildWorkspaceMenuButton{};
  // Opens the layout menu beside `anchor` (for content with its own button).
  std::function<void(QWidget* anchor)> openWorkspaceMenu{};
  // Whether the window can show both panes; without it no menu is offered.
  bool splitPossible = false;
};

}  // namespace orvane::home
