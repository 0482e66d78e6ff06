#pragma once

#include <functional>

class QWidget;

namespace orvane::home {

// What the home workspace view publishes to everything inside it (as a
// scope): its workspace layout menu button and whether that menu is offered.
struct HomeWorkspaceScope {
  // Makes the view's layout menu button, parented by `parent`.
  std::function<QWidget*(QWidget* parent)> buildLayoutMenuButton{};
  bool layoutMenuOffered = false;
};

}  // namespace orvane::home
