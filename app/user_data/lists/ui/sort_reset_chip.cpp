/*
 * Sets up a flat push button with an accent-coloured sort icon, themed through its parent, and
 * forwards its clicks to a given action.
 */
#include "user_data/lists/ui/sort_reset_chip.h"

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

SortResetChip::SortResetChip(QString label, std::function<void()> action, QString tooltip, QWidget* parent)
    : QPushButton(std::move(label), parent) {
  setObjectName("sortResetChip");
  setFlat(true);
  setToolTip(tooltip);
  setCursor(Qt::PointingHandCursor);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  setIcon(platform::ui::materialQIcon("sort", theme.colors().accent, 16));
  setIconSize(QSize(16, 16));
  setStyleSheet("QPushButton#sortResetChip { border: none; padding: 4px 10px; border-radius: 8px; }");
  // An empty action is not connected, as calling an empty std::function throws
  // std::bad_function_call.
  if (action) connect(this, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
}

}  // namespace orvane::user_data
