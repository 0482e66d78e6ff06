#include "common/widgets/controls/swipe_action.h"

#include <QMenu>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

void showSwipeActionMenu(QWidget* row, std::vector<SwipeAction> actions, QPoint globalPosition) {
  if (actions.empty()) return;
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(row).colors();
  QMenu menu(row);
  for (SwipeAction& action : actions) {
    QAction* item = menu.addAction(
        platform::ui::materialQIcon(action.icon, action.destructive ? colors.statusBad : colors.text, 20), action.label);
    QObject::connect(item, &QAction::triggered, row, std::move(action.callback));
  }
  menu.exec(globalPosition);
}

}  // namespace orvane::common::widgets
