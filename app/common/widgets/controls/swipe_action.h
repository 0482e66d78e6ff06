#pragma once

#include <functional>
#include <string>

#include <QString>

namespace orvane::common::inline widgets {

// One action a list row offers by swiping it (on the desktop: its context menu).
struct SwipeAction {
  QString label;
  std::string icon;  // Material icon name
  std::function<void()> callback;
  bool destructive = false;
};

}  // namespace orvane::common::widgets
