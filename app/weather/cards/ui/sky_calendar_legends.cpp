#include "weather/cards/ui/sky_calendar_legends.h"

#include <QVBoxLayout>
#include <optional>

#include "common/l10n/view_message.h"
#include "platform/ui/theme.h"
#include "weather/cards/core/kp_colour.h"
#include "weather/cards/ui/calendar_day_views.h"
#include "weather/cards/ui/calendar_dot.h"
#include "weather/cards/core/night_darkness.h"
#include "weather/cards/ui/kp_day_card.h"
#include "weather/cards/ui/night_day_card.h"

namespace orvane::weather {
namespace {

using common::CalendarLegendEntry;

// The row colour, absent when it is the theme's text colour.
std::optional<QColor> rowColour(const QColor& colour, const QWidget* context) {
  if (colour == platform::ui::Theme::of(context).colors().text) return std::nullopt;
  return colour;
}

CalendarLegendEntry dotEntry(const QColor& colour, const char* key, bool colouredText, const QWidget* context) {
  return {.colour = colouredText ? rowColour(colour, context) : std::nullopt,
          .text = common::viewMessage(context, key),
          .mark = [colour](QWidget* parent) -> QWidget* { return new CalendarDot(colour, 8, parent); }};
}

CalendarLegendEntry sparklineEntry(std::vector<std::optional<double>> values, std::optional<double> end,
                                   std::optional<QColor> colour, const char* key, const QWidget* context) {
  return {.colour = colour,
          .text = common::viewMessage(context, key),
          .mark = [values = std::move(values), end](QWidget* parent) -> QWidget* {
            return new KpSparkline(values, end, parent);
          }};
}

CalendarLegendEntry forecastEntry(int width, const QWidget* context) {
  return {.text = common::viewMessage(context, "calx_legend_forecast"),
          .mark = [width](QWidget* parent) { return forecastMark(true, width, parent); }};
}

}  // namespace

std::vector<CalendarLegendEntry> moonLegendEntries(const QWidget* context) {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(context).colors();
  return {dotEntry(colours.text, "calx_legend_major_phase", false, context),
          dotEntry(colours.statusGood, "calx_legend_crescent_visible", true, context),
          dotEntry(colours.statusCaution, "calx_legend_crescent_aid", true, context),
          dotEntry(colours.statusBad, "calx_legend_crescent_not_visible", true, context)};
}

std::vector<CalendarLegendEntry> nightLegendEntries(const QWidget* context) {
  std::vector<CalendarLegendEntry> entries;
  const auto ratingRows = [&](const std::vector<int>& thresholds, QRgb rgb, bool stars, const char* key) {
    const QColor colour = QColor::fromRgba(rgb);
    for (std::size_t n = 1; n <= thresholds.size(); ++n) {
      const std::string duration = formatMinutesDuration(context, thresholds[n - 1]).toStdString();
      entries.push_back({.colour = rowColour(colour, context),
                         .text = common::viewMessage(context, key, {{"duration", duration}}),
                         .mark = [n, colour, stars](QWidget* parent) {
                           return buildRatingMarks(static_cast<int>(n), colour, stars, parent);
                         }});
    }
  };
  ratingRows(kMoonlessThresholds, kMoonlessRatingColour, true, "calx_legend_moonless");
  ratingRows(kCoreThresholds, kCoreRatingColour, false, "calx_legend_mw");
  return entries;
}

std::vector<CalendarLegendEntry> auroraLegendEntries(const QWidget* context) {
  std::vector<CalendarLegendEntry> entries;
  entries.push_back(sparklineEntry({1, 2, 4, 6, 5, 3, 2, 1}, std::nullopt, std::nullopt, "calx_legend_kp_bars", context));
  const struct {
    double end;
    const char* key;
  } levels[] = {{3, "calx_legend_kp_quiet"}, {5, "calx_legend_kp_g1"}, {6, "calx_legend_kp_g2"},
                {7, "calx_legend_kp_g3"},    {8, "calx_legend_kp_g4"}, {9, "calx_legend_kp_g5"}};
  for (const auto& level : levels) {
    entries.push_back(sparklineEntry({1, 2, 3}, level.end, rowColour(QColor::fromRgba(kpColour(level.end)), context),
                                     level.key, context));
  }
  entries.push_back(forecastEntry(24, context));
  return entries;
}

std::vector<CalendarLegendEntry> weatherLegendEntries(const QWidget* context) {
  const struct {
    int code;
    const char* key;
  } codes[] = {{0, "text_clear"},
               {2, "text_partly_cloudy"},
               {3, "text_overcast"},
               {45, "text_fog"},
               {53, "calx_legend_wx_drizzle"},
               {63, "weather_day_rain"},
               {81, "weather_day_showers"},
               {66, "calx_legend_wx_freezing"},
               {73, "weather_day_snow"},
               {95, "calx_legend_wx_thunder"}};
  std::vector<CalendarLegendEntry> entries;
  for (const auto& code : codes) {
    entries.push_back({.text = common::viewMessage(context, code.key), .mark = [code = code.code](QWidget* parent) {
                         auto* icon = new WeatherIconView(code, 26, true, parent);
                         icon->setFixedSize(26, 26);
                         return static_cast<QWidget*>(icon);
                       }});
  }
  entries.push_back(forecastEntry(20, context));
  return entries;
}

}  // namespace orvane::weather
