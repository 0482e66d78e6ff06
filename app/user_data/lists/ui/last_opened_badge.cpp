/*
 * Styles a label from the theme of `context` when it is made; later theme changes do not reach it.
 */
#include "user_data/lists/ui/last_opened_badge.h"

#include "common/l10n/view_message.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

LastOpenedBadge::LastOpenedBadge(const QWidget* context, QWidget* parent)
    : QLabel(common::viewMessage(context, "udl_last_opened"), parent) {
  setObjectName("lastOpenedBadge");
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  setFont(theme.font(0.85, 600));
  setWordWrap(true);
  // Read after setFont, so the cap fits the badge's own font. The extra 8 covers the 4 pixels of
  // vertical padding with some to spare.
  setMaximumHeight(fontMetrics().lineSpacing() * 2 + 8);
  const QColor accent = theme.colors().accent;
  QColor tint = accent;
  tint.setAlphaF(0.16);
  setStyleSheet(QString("QLabel#lastOpenedBadge { color: %1; background: %2; border-radius: 6px; padding: 2px 6px; }")
                    .arg(accent.name(QColor::HexArgb), tint.name(QColor::HexArgb)));
}

}  // namespace orvane::user_data
