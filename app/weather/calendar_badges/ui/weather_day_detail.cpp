/*
 * Assembles the weather part of a day's details from top to bottom: a header with icon, cloud
 * badge and status row, then a text line per known value, then the hourly view. Cloud cover
 * decides whether the block exists at all: without it the no-data view is returned early, even
 * when a weather code or temperatures are known. The context widget supplies texts and theme, and
 * the hourly view comes from a function held in a port, which is left out while none is set.
 */
#include "weather/calendar_badges/ui/weather_day_detail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "base/number_text.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/calendar_badges/core/calendar_badge_rules.h"
#include "weather/cards/ports.h"
#include "weather/cards/ui/calendar_day_views.h"

namespace orvane::weather {
namespace {

constexpr QRgb kObservedColour = 0xFF4ED47Au;

QString qText(const std::string& text) { return QString::fromStdString(text); }

QString rounded(double value) { return qText(base::roundedText(value)); }

// The cloud level's name in bold on a rounded patch of its colour.
QLabel* cloudLevelBadge(const QString& label, QColor colour, const platform::ui::Theme& theme) {
  auto* badge = new QLabel(label);
  badge->setObjectName("calendarCloudLevel");
  // The patch is the text colour at 18 % opacity, so both follow the one colour passed in.
  QColor patch = colour;
  patch.setAlphaF(0.18);
  QFont font = theme.font(1.15, 700);
  badge->setFont(font);
  // HexArgb keeps the alpha in the style sheet: level 3 gives #ff4f9dff for the text and #2e4f9dff
  // for the patch. A name without alpha would paint the patch in the solid text colour and hide
  // the text.
  badge->setStyleSheet(QString("QLabel { color: %1; background: %2; border-radius: 10px; padding: 6px 12px; }")
                           .arg(colour.name(QColor::HexArgb), patch.name(QColor::HexArgb)));
  return badge;
}

}  // namespace

QString cloudCategoryLabel(const common::AppLocalizations& cards, int level) {
  return qText(cards.message(cloudCategoryKey(level)));
}

QWidget* forecastStatusRow(QWidget* context, bool forecast) {
  const auto catalogue = common::appLocalizationsOf(context);
  const l10n::cards::Messages cards(*catalogue);
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  const QColor colour = forecast ? theme.colors().dimText : QColor::fromRgba(kObservedColour);
  // Created without a parent, as context only supplies texts, theme and pixel ratio. The caller
  // must add the row to a layout or take ownership of it.
  auto* row = new QWidget;
  row->setObjectName("calendarForecastStatus");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(5);
  const int iconSize = static_cast<int>(std::round(theme.textSize()));
  auto* icon = new QLabel;
  // The pixel ratio is taken from context because the new label is not in a window yet.
  icon->setPixmap(platform::ui::materialIconPixmap(forecast ? "schedule" : "check_circle_outline", colour, iconSize,
                                                   context->devicePixelRatioF()));
  auto* text = new QLabel(qText(forecast ? cards.textForecast() : cards.textObserved()));
  text->setObjectName("calendarForecastStatusText");
  text->setFont(theme.font(0.85, 600));
  // Changes a copy of the label's palette and sets it back, so its other colours stay as they
  // were; QLabel draws its text in WindowText.
  QPalette palette = text->palette();
  palette.setColor(QPalette::WindowText, colour);
  text->setPalette(palette);
  layout->addWidget(icon);
  layout->addWidget(text);
  layout->addStretch(1);
  return row;
}

QWidget* buildWeatherDayDetail(QWidget* context, const base::DateTime& day, const weather::CalendarDayExtra* record,
                               const base::DateTime& today, double latitude, double longitude) {
  const auto catalogue = common::appLocalizationsOf(context);
  const l10n::cards::Messages cards(*catalogue);
  const auto* weatherDay = dynamic_cast<const weather::CalendarDayWeather*>(record);
  if (!weatherDay || !weatherDay->cloudCover) return weather::dayDetailNoData(qText(cards.calxNoData()), context);

  const double cover = *weatherDay->cloudCover;
  const int level = cloudLevel(cover);
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);

  auto* block = new QWidget(context);
  block->setObjectName("calendarWeatherDetail");
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // This layout belongs to no widget until addLayout below, which also makes block the parent of
  // the widgets collected here.
  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  if (weatherDay->weatherCode) {
    // The cover is known at this point, so fog codes are replaced without exception: 48 with a
    // cover of 70 shows the icon of code 3.
    auto* icon = new weather::WeatherIconView(shownWeatherCode(*weatherDay->weatherCode, cover), 40);
    icon->setFixedSize(40, 40);
    header->addWidget(icon);
    header->addSpacing(12);
  }
  header->addWidget(cloudLevelBadge(cloudCategoryLabel(*catalogue, level),
                                    QColor::fromRgba(cloudLevelColour(level)), theme));
  header->addSpacing(10);
  header->addWidget(forecastStatusRow(context, weatherDay->forecast));
  header->addStretch(1);
  layout->addLayout(header);

  layout->addWidget(weather::dayDetailLine(qText(cards.weatherCpCloud()), rounded(cover) + "%"));
  // Tests whether a value is present, not its size, so a known amount of 0 still gets its line.
  if (weatherDay->precipitation) {
    // The unit system is read once while building; the text made here does not follow a later
    // change of the setting.
    const auto units = common::DisplaySettings::instance().unitSystem();
    layout->addWidget(weather::dayDetailLine(qText(cards.calxPrecipitation()),
                                             weather::dayPrecipitationText(*weatherDay->precipitation, units)));
  }
  // The two temperatures share one line, so it is left out when either is missing.
  if (weatherDay->temperatureHigh && weatherDay->temperatureLow) {
    layout->addWidget(weather::dayDetailLine(
        qText(cards.calxTempHighLow()),
        rounded(*weatherDay->temperatureHigh) + "° ~ " + rounded(*weatherDay->temperatureLow) + "°"));
  }
  // Binds the port's function by reference and tests it in one step, so an unset function is never
  // called.
  if (const auto& hourly = weather::calendarHourlyWeatherPort.get().buildHourlyWeatherView) {
    layout->addWidget(hourly(day, today, latitude, longitude));
  }
  return block;
}

}  // namespace orvane::weather
