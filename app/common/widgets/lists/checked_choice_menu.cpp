#include "common/widgets/lists/checked_choice_menu.h"

#include <QApplication>
#include <QMenu>

#include "common/widgets/lists/menu_button.h"

namespace orvane::common::inline widgets {

QMenu* openCheckedChoiceMenu(QWidget* anchor, const char* name, const std::vector<QString>& labels,
                             std::optional<int> current, const QColor& checkColour,
                             std::function<void(int index)> onSelected) {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  auto* menu = new QMenu(anchor);
  menu->setObjectName(name);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  int i = 0;
  for (MenuButtonItem& item : checkedChoiceItems(labels, current, checkColour, std::move(onSelected),
                                                 anchor->devicePixelRatioF())) {
    QAction* action = menu->addAction(item.icon, item.label);
    action->setObjectName(QStringLiteral("choice%1").arg(i++));
    QObject::connect(action, &QAction::triggered, menu, std::move(item.onChosen));
  }
  menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
  return menu;
}

}  // namespace orvane::common::widgets
