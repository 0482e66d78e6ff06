#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QPoint>
#include <QString>

class QWidget;

namespace orvane::common::inline widgets {

// One action a list row offers by swiping it (on the desktop: its context menu).
struct SwipeAction {
  QString label;
  std::string icon;  // Material icon name
  std::function<void()> callback;
  bool destructive = false;
};

// The desktop's counterpart of a row's swipe actions: a context menu at
// `globalPosition` over `row`, destructive entries in the error colour.
// Nothing without actions.
void showSwipeActionMenu(QWidget* row, std::vector<SwipeAction> actions, QPoint globalPosition);

}  // namespace orvane::common::widgets
