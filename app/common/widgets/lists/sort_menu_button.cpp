#include "common/widgets/lists/sort_menu_button.h"

#include <QApplication>
#include <QMenu>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

// The check mark's width, kept blank on the other entries so labels line up.
constexpr int kCheckWidth = 24;

}  // namespace

QString sortButtonTooltip(const QString& title, const std::optional<QString>& currentLabel) {
  return currentLabel ? title + ": " + *currentLabel : title;
}

SortMenuButton::SortMenuButton(std::vector<QString> labels, std::optional<int> current, QString title,
                               std::function<void(int index)> onSelected, QWidget* parent)
    : QToolButton(parent), labels_(std::move(labels)), current_(current), onSelected_(std::move(onSelected)) {
  setObjectName("sortMenuButton");
  setAutoRaise(true);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  setIcon(QIcon(platform::ui::materialIconPixmap("sort", theme.colors().text, 22, devicePixelRatioF())));
  setIconSize({22, 22});
  std::optional<QString> currentLabel;
  if (current_ && *current_ >= 0 && *current_ < static_cast<int>(labels_.size())) {
    currentLabel = labels_[static_cast<std::size_t>(*current_)];
  }
  setToolTip(sortButtonTooltip(title, currentLabel));
  connect(this, &QToolButton::clicked, this, [this] { toggleMenu(); });
}

void SortMenuButton::toggleMenu() {
  if (menu_ != nullptr) {
    menu_->close();
    return;
  }
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  menu_ = new QMenu(this);
  menu_->setObjectName("sortMenu");
  menu_->setAttribute(Qt::WA_DeleteOnClose);
  const QPixmap check = platform::ui::materialIconPixmap("check", colors.accent, kCheckWidth, devicePixelRatioF());
  QPixmap blank(check.size());
  blank.setDevicePixelRatio(check.devicePixelRatio());
  blank.fill(Qt::transparent);
  for (int i = 0; i < static_cast<int>(labels_.size()); ++i) {
    QAction* action = menu_->addAction(QIcon(current_ == i ? check : blank), labels_[static_cast<std::size_t>(i)]);
    action->setObjectName(QStringLiteral("sortOption%1").arg(i));
    connect(action, &QAction::triggered, this, [this, i] {
      if (onSelected_) onSelected_(i);
    });
  }
  menu_->popup(mapToGlobal(QPoint(0, height())));
}

}  // namespace orvane::common::widgets
