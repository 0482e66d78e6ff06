/*
 * Derives the chart font and the grid line colour from the theme around a given widget, so that
 * the charts look alike.
 */
#include "weather/cards/ui/card_chart_style.h"

#include "common/settings/theme_platform.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

QFont cardChartFont(double pixelSize, int weight, const QWidget* context) {
  QFont font = platform::ui::Theme::of(context).font();
  if (const auto family = common::settings::appFontFamily()) font.setFamily(QString::fromStdString(*family));
  // Qt takes whole pixel sizes above zero: 11.5 becomes 12, and 0.3 rounds to 0 and is raised to
  // 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

QColor cardGridColour(const QWidget* context) {
  return platform::ui::withAlpha(platform::ui::Theme::of(context).colors().border, 0.35);
}

}  // namespace orvane::weather
