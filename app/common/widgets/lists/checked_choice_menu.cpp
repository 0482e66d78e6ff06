#include "common/widgets/lists/checked_choice_menu.h"

#include <QApplication>
#include <QMenu>

#include "platform/ui/material_icons.h"

namespace orvane::common::inline widgets {
namespace {

constexpr int kCheckWidth = 24;

}  // namespace

QMenu* openCheckedChoiceMenu(QWidget* anchor, const char* name, const std::vector<QString>& labels,
                             std::optional<int> current, const QColor& checkColour,
                             std::function<void(int index)> onSelected) {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  auto* menu = new QMenu(anchor);
  menu->setObjectName(name);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QPixmap check = platform::ui::materialIconPixmap("check", checkColour, kCheckWidth, anchor->devicePixelRatioF());
  QPixmap blank(check.size());
  blank.setDevicePixelRatio(check.devicePixelRatio());
  blank.fill(Qt::transparent);
  for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
    QAction* action = menu->addAction(QIcon(current == i ? check : blank), labels[static_cast<std::size_t>(i)]);
    action->setObjectName(QStringLiteral("choice%1").arg(i));
    QObject::connect(action, &QAction::triggered, menu, [onSelected, i] {
      if (onSelected) onSelected(i);
    });
  }
  menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
  return menu;
}

}  // namespace orvane::common::widgets
