/*
 * Dresses the rows of a settings page in the colours of the theme in force at the widget, changing
 * only the font and palette entries it names and leaving the rest as the widget had them.
 */
#include "common/settings/ui/settings_row_style.h"

#include <QLabel>
#include <QSlider>

#include "platform/ui/theme.h"

namespace orvane::common::inline settings {

void styleRowLabel(QLabel* label, bool value) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(label).colors();
  QFont font = label->font();
  // The factor applies to the label's present size, so call this once per label: 10 pt becomes
  // 11.5, and a second call would make it about 13.2.
  font.setPointSizeF(font.pointSizeF() * 1.15);
  if (value) font.setWeight(QFont::DemiBold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, value ? colors.accent : colors.text);
  label->setPalette(palette);
}

void styleSlider(QSlider* slider) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(slider).colors();
  QPalette palette = slider->palette();
  palette.setColor(QPalette::Highlight, colors.accent);
  palette.setColor(QPalette::Button, colors.accent);
  slider->setPalette(palette);
}

}  // namespace orvane::common::settings
