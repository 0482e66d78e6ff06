/*
 * Builds a push button whose look is fixed at construction: text, colours and theme-scaled sizes
 * go into one style sheet. The chip does not toggle itself, so a change of selection takes a new
 * chip.
 */
#include "user_data/lists/ui/focal_length_chip.h"

#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::user_data {

// The length is rounded to the nearest whole number, halves away from zero: 23.5 shows as 24.
FocalLengthChip::FocalLengthChip(double focalLengthMm, bool selected, std::function<void()> onTap, QWidget* parent)
    : QPushButton(QString::number(std::lround(focalLengthMm)), parent) {
  setObjectName("focalLengthChip");
  setCheckable(false);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  setFont(theme.font(1.0, 600));
  // Sizes follow the base font: at a scale of 1.25 the radius is 15 and the padding 6 by 13.
  const double scale = theme.baseFontSize() / platform::ui::Theme::kDefaultBaseFontSize;
  const QColor background = selected ? platform::ui::withAlpha(theme.colors().accent, 0.85) : QColor(0, 0, 0, 115);
  const QColor ink = selected ? theme.colors().accentInk : QColor(Qt::white);
  setStyleSheet(QString("QPushButton { color: %1; background: %2; border: none; border-radius: %3px;"
                        " padding: %4px %5px; }")
                    .arg(ink.name(QColor::HexArgb), background.name(QColor::HexArgb))
                    .arg(static_cast<int>(std::lround(12 * scale)))
                    .arg(static_cast<int>(std::lround(5 * scale)))
                    .arg(static_cast<int>(std::lround(10 * scale))));
  setProperty("selected", selected);
  connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
    // An empty std::function would throw when called.
    if (onTap) onTap();
  });
}

}  // namespace orvane::user_data
