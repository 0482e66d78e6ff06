/*
 * Sets up a small icon button that hands each click to the callback it was given.
 */
#include "user_data/marker_editor/ui/confirm_field_button.h"

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

ConfirmFieldButton::ConfirmFieldButton(std::function<void()> onTap, QWidget* parent) : QToolButton(parent) {
  setObjectName("confirmFieldButton");
  setFixedSize(kSize, kSize);
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setIconSize(QSize(18, 18));
  setToolTip(common::viewMessage(parent, "action_done"));
  // The icon is made with a fixed colour, so a theme change needs a new one.
  const auto paintIcon = [this] {
    setIcon(platform::ui::materialQIcon("check", platform::ui::Theme::of(this).colors().accent, 18));
  };
  paintIcon();
  platform::ui::Theme::repaintOnChange(this, paintIcon);
  connect(this, &QToolButton::clicked, this, [onTap = std::move(onTap)] {
    // Calling an empty std::function would throw.
    if (onTap) onTap();
  });
}

}  // namespace orvane::user_data
