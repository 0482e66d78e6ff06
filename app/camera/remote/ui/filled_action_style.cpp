/*
 * Styles a button in one pass from its current theme, partly through widget properties and partly
 * through a style sheet.
 */
#include "camera/remote/ui/filled_action_style.h"

#include <QPushButton>

#include "platform/ui/theme.h"

namespace orvane::camera {

void applyFilledActionStyle(QPushButton& button) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(&button);
  const auto& colors = theme.colors();
  button.setCursor(Qt::PointingHandCursor);
  button.setMinimumHeight(44);
  button.setFont(theme.font(1.0, 600));
  // HexArgb keeps the alpha of the theme colours. The disabled rule replaces only the background,
  // so the text stays in the ink colour.
  button.setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 14px; "
                                      "padding: 0 20px; } QPushButton:disabled { background: %3; }")
                           .arg(colors.accent.name(QColor::HexArgb), colors.accentInk.name(QColor::HexArgb),
                                colors.accentBorder.name(QColor::HexArgb)));
}

}  // namespace orvane::camera
