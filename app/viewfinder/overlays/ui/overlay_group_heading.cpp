#include "viewfinder/overlays/ui/overlay_group_heading.h"

#include "platform/ui/theme.h"

namespace orvane::viewfinder {

OverlayGroupHeading::OverlayGroupHeading(const QString& title, QWidget* parent) : QLabel(title, parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setContentsMargins(0, kSpaceAbove, 0, kSpaceBelow);
  applyTheme();
  platform::ui::Theme::repaintOnChange(this, [this] { applyTheme(); });
}

void OverlayGroupHeading::applyTheme() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QFont font = theme.font(0.85, 700);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  setFont(font);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, theme.colors().dimText);
  setPalette(colours);
}

}  // namespace orvane::viewfinder
