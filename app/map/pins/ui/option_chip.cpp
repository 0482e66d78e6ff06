/*
 * A push button whose look is a style sheet built from the theme's colours. The sheet is rebuilt
 * at construction, when the selection changes and when the theme calls back. A click runs the
 * callback but leaves the selection alone; the owner changes it through setSelected.
 */
#include "map/pins/ui/option_chip.h"

#include "platform/ui/theme.h"

namespace orvane::map {

OptionChip::OptionChip(QString label, std::function<void()> onPressed, bool selected, QWidget* parent)
    : QPushButton(std::move(label), parent), selected_(selected) {
  setCursor(Qt::PointingHandCursor);
  if (onPressed) connect(this, &QPushButton::clicked, this, [onPressed] { onPressed(); });
  platform::ui::Theme::repaintOnChange(this, [this] { applyLook(); });
  applyLook();
}

void OptionChip::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  applyLook();
}

void OptionChip::applyLook() {
  const auto& c = platform::ui::Theme::of(this).colors();
  // Both looks have a 1-pixel border, transparent when selected, so the chip keeps its size as it
  // switches. HexArgb keeps the alpha of the soft accent, which a plain name() would drop.
  const QString look = selected_
                           ? QString("QPushButton { background: %1; color: %2; border: 1px solid transparent; "
                                     "border-radius: 8px; padding: 4px 12px; }")
                                 .arg(c.accentSoft.name(QColor::HexArgb), c.accent.name())
                           : QString("QPushButton { background: transparent; color: %1; border: 1px solid %2; "
                                     "border-radius: 8px; padding: 4px 12px; }")
                                 .arg(c.text.name(), c.border.name());
  setStyleSheet(look);
}

}  // namespace orvane::map
