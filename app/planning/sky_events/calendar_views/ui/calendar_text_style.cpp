/*
 * Builds the calendar's fonts from the theme of the view, so sizes follow both the theme and the
 * user's text scale.
 */
#include "planning/sky_events/calendar_views/ui/calendar_text_style.h"

#include "common/settings/theme_platform.h"
#include "common/widgets/controls/text_scale.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

QFont calendarFont(const QWidget* view, double factor, int weight) {
  const auto& theme = platform::ui::Theme::of(view);
  QFont font = theme.font(factor * common::textScaleOf(view), weight);
  if (const auto family = common::appFontFamily()) font.setFamily(QString::fromStdString(*family));
  return font;
}

QFont calendarFontPx(const QWidget* view, double pixels, int weight) {
  // At the design base of 14, 16 pixels become a factor of about 1.14.
  return calendarFont(view, pixels / platform::ui::Theme::kDefaultBaseFontSize, weight);
}

}  // namespace orvane::planning
