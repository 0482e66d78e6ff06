/*
 * Implements an icon button that opens a menu of sort options and passes the chosen index to
 * onSelected_. Labels and current index are fixed at construction, so the tooltip and the check
 * mark do not follow a choice by themselves.
 */
#include "common/widgets/lists/sort_menu_button.h"

#include <QMenu>

#include "common/widgets/lists/checked_choice_menu.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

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
  // An index outside the labels, such as 3 with three labels, leaves the tooltip as the title
  // alone.
  if (current_ && *current_ >= 0 && *current_ < static_cast<int>(labels_.size())) {
    currentLabel = labels_[static_cast<std::size_t>(*current_)];
  }
  setToolTip(sortButtonTooltip(title, currentLabel));
  connect(this, &QToolButton::clicked, this, [this] { toggleMenu(); });
}

void SortMenuButton::toggleMenu() {
  // menu_ is a QPointer, so it turns null by itself once the menu is deleted, and the next press
  // opens a new one.
  if (menu_ != nullptr) {
    menu_->close();
    return;
  }
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  menu_ = openCheckedChoiceMenu(this, "sortMenu", labels_, current_, colors.accent, [this](int i) {
    if (onSelected_) onSelected_(i);
  });
}

}  // namespace orvane::common::widgets
