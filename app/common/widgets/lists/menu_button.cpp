#include "common/widgets/lists/menu_button.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QVBoxLayout>

#include "platform/ui/material_icons.h"

namespace orvane::common::inline widgets {
namespace {

constexpr int kCheckWidth = 24;

}  // namespace

std::vector<MenuButtonItem> checkedChoiceItems(const std::vector<QString>& labels, std::optional<int> current,
                                               const QColor& checkColour, std::function<void(int index)> onSelected,
                                               double devicePixelRatio) {
  const QPixmap check = platform::ui::materialIconPixmap("check", checkColour, kCheckWidth, devicePixelRatio);
  QPixmap blank(check.size());
  blank.setDevicePixelRatio(check.devicePixelRatio());
  blank.fill(Qt::transparent);
  std::vector<MenuButtonItem> items;
  for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
    items.push_back({.icon = QIcon(current == i ? check : blank),
                     .label = labels[static_cast<std::size_t>(i)],
                     .onChosen = [onSelected, i] {
                       if (onSelected) onSelected(i);
                     }});
  }
  return items;
}

MenuButton::MenuButton(std::vector<MenuButtonItem> menuItems, Builder builder, QString menuStyle, QWidget* parent)
    : QWidget(parent), menuItems_(std::move(menuItems)), builder_(std::move(builder)), menuStyle_(std::move(menuStyle)) {
  setObjectName("menuButton");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  buildAnchor();
}

void MenuButton::buildAnchor() {
  if (anchor_ != nullptr) {
    // Later: the old control may be the one whose click is running.
    layout()->removeWidget(anchor_);
    anchor_->hide();
    anchor_->deleteLater();
  }
  QPointer<MenuButton> self(this);
  anchor_ = builder_(this, isOpen(), [self] {
    if (self) self->toggle();
  });
  layout()->addWidget(anchor_);
}

void MenuButton::toggle() {
  if (menu_ != nullptr) {
    menu_->close();
    return;
  }
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  menu_ = new QMenu(this);
  menu_->setObjectName("menuButtonMenu");
  menu_->setAttribute(Qt::WA_DeleteOnClose);
  if (!menuStyle_.isEmpty()) menu_->setStyleSheet(menuStyle_);
  for (const MenuButtonItem& item : menuItems_) {
    QAction* action = menu_->addAction(item.icon, item.label);
    connect(action, &QAction::triggered, this, [chosen = item.onChosen] {
      if (chosen) chosen();
    });
  }
  QPointer<MenuButton> self(this);
  connect(menu_, &QMenu::aboutToHide, this, [self] {
    if (!self) return;
    self->menu_ = nullptr;
    self->buildAnchor();
  });
  buildAnchor();
  menu_->popup(mapToGlobal(QPoint(0, height())));
}

}  // namespace orvane::common::widgets
