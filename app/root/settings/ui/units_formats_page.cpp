#include "root/settings/ui/units_formats_page.h"

#include <QLayout>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/format/coordinate_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/controls/view_format_context.h"
#include "common/widgets/settings/settings_option.h"
#include "common/widgets/settings/settings_section.h"
#include "l10n/generated/cards_messages.h"
#include "root/settings/effective_week_start.h"
#include "root/settings/weather_card_visibility.h"

namespace orvane::root {
namespace {

using common::DisplaySettings;
using common::SettingsOption;
using common::SettingsSection;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// One choice of a section: a row whose click hands `value` to the setter.
template <typename T>
struct Choice {
  QString label;
  std::optional<QString> secondLine;
  T value;
};

// A titled section of choices bound to the current value and a setter of
// the display settings.
template <typename T>
QWidget* choiceSection(const char* titleKey, const QString& title, const std::vector<Choice<T>>& choices,
                       const T& current, void (DisplaySettings::*setter)(T)) {
  std::vector<QWidget*> rows;
  for (const Choice<T>& choice : choices) {
    auto* row = new SettingsOption<T>(choice.label, choice.secondLine, choice.value, current,
                                      [setter](const T& value) { (DisplaySettings::instance().*setter)(value); });
    row->setObjectName(QString::fromUtf8(titleKey) + "/" + QString::fromUtf8(common::storedText(choice.value)));
    rows.push_back(row);
  }
  auto* section = new SettingsSection({.title = title, .rows = std::move(rows)});
  section->setObjectName(QString::fromUtf8(titleKey));
  return section;
}

}  // namespace

UnitsFormatsPage::UnitsFormatsPage(QWidget* parent) : common::SettingsPage({&DisplaySettings::instance()}, parent) {
  setObjectName(QStringLiteral("unitsFormatsPage"));
}

QString UnitsFormatsPage::pageTitle() const {
  return qs(::orvane::l10n::cards::Messages(*common::appLocalizationsOf(this)).settingsCategoryUnits());
}

void UnitsFormatsPage::buildSections(QWidget* column) {
  using common::AppDateFormat;
  using common::ClockFormat;
  using common::CoordinateFormat;
  using common::PressureUnit;
  using common::TemperatureUnit;
  using common::UnitSystem;
  using common::WeekStart;
  using common::WindSpeedUnit;
  const ::orvane::l10n::cards::Messages m(*common::appLocalizationsOf(this));
  const DisplaySettings& s = DisplaySettings::instance();
  QLayout* layout = column->layout();
  const auto add = [layout](QWidget* section) { layout->addWidget(section); };

  add(choiceSection<UnitSystem>(
      "settings_unit_system", qs(m.settingsUnitSystem()),
      {{qs(m.settingsUnitSystemMetric()), qs(m.settingsUnitSystemMetricDesc()), UnitSystem::metric},
       {qs(m.settingsUnitSystemUs()), qs(m.settingsUnitSystemUsDesc()), UnitSystem::us}},
      s.unitSystem(), &DisplaySettings::setUnitSystem));

  const std::vector<Choice<WindSpeedUnit>> speeds{
      {QStringLiteral("km/h"), qs(m.settingsWindSpeedKmhDesc()), WindSpeedUnit::kmh},
      {QStringLiteral("m/s"), qs(m.settingsWindSpeedMsDesc()), WindSpeedUnit::ms},
      {QStringLiteral("mph"), qs(m.settingsWindSpeedMphDesc()), WindSpeedUnit::mph},
  };
  add(choiceSection<WindSpeedUnit>("text_speed", qs(m.textSpeed()), speeds, s.speedUnit(),
                                   &DisplaySettings::setSpeedUnit));

  if (frontPagesShowWeatherCards(s.frontPages())) {
    add(choiceSection<TemperatureUnit>(
        "text_temperature", qs(m.textTemperature()),
        {{qs(m.settingsTemperatureCelsius()), QStringLiteral("°C"), TemperatureUnit::celsius},
         {qs(m.settingsTemperatureFahrenheit()), QStringLiteral("°F"), TemperatureUnit::fahrenheit}},
        s.temperatureUnit(), &DisplaySettings::setTemperatureUnit));
    std::vector<Choice<WindSpeedUnit>> winds = speeds;
    winds.push_back({qs(m.settingsWindSpeedKnots()), qs(m.settingsWindSpeedKnotsDesc()), WindSpeedUnit::knots});
    winds.push_back(
        {qs(m.settingsWindSpeedBeaufort()), qs(m.settingsWindSpeedBeaufortDesc()), WindSpeedUnit::beaufort});
    add(choiceSection<WindSpeedUnit>("settings_wind_speed_unit", qs(m.settingsWindSpeedUnit()), winds,
                                     s.windSpeedUnit(), &DisplaySettings::setWindSpeedUnit));
    add(choiceSection<PressureUnit>(
        "settings_pressure_unit", qs(m.settingsPressureUnit()),
        {{QStringLiteral("hPa"), qs(m.settingsPressureHpaDesc()), PressureUnit::hpa},
         {QStringLiteral("inHg"), qs(m.settingsPressureInhgDesc()), PressureUnit::inHg}},
        s.pressureUnit(), &DisplaySettings::setPressureUnit));
  }

  add(choiceSection<ClockFormat>(
      "settings_time_format", qs(m.settingsTimeFormat()),
      {{qs(m.settingsLanguageSystem()), qs(m.settingsTimeFormatSystemDesc()), ClockFormat::system},
       {qs(m.settingsTimeFormat24h()), QStringLiteral("14:30"), ClockFormat::hour24},
       {qs(m.settingsTimeFormat12h()), QStringLiteral("2:30 PM"), ClockFormat::hour12},
       {qs(m.settingsTimeFormatMilitary()), qs(m.settingsTimeFormatMilitaryDesc()), ClockFormat::military}},
      s.clockFormat(), &DisplaySettings::setClockFormat));

  add(choiceSection<AppDateFormat>(
      "settings_date_format", qs(m.settingsDateFormat()),
      {{qs(m.textAuto()), std::nullopt, AppDateFormat::automatic},
       {QStringLiteral("YYYY/MM/DD"), QStringLiteral("2026/06/30"), AppDateFormat::yyyyMmDdSlash},
       {QStringLiteral("YYYY-MM-DD"), QStringLiteral("2026-06-30"), AppDateFormat::yyyyMmDdDash},
       {QStringLiteral("D MMM YYYY"), QStringLiteral("30 Jun 2026"), AppDateFormat::dMmmYyyy},
       {QStringLiteral("DD/MM/YYYY"), QStringLiteral("30/06/2026"), AppDateFormat::ddMmYyyySlash},
       {QStringLiteral("DD-MM-YYYY"), QStringLiteral("30-06-2026"), AppDateFormat::ddMmYyyyDash},
       {QStringLiteral("DD.MM.YYYY"), QStringLiteral("30.06.2026"), AppDateFormat::ddMmYyyyDot},
       {QStringLiteral("MM/DD/YYYY"), QStringLiteral("06/30/2026"), AppDateFormat::mmDdYyyy},
       {QStringLiteral("MMM D, YYYY"), QStringLiteral("Jun 30, 2026"), AppDateFormat::mmmDYyyy}},
      s.dateFormat(), &DisplaySettings::setDateFormat));

  add(choiceSection<WeekStart>("settings_week_start", qs(m.settingsWeekStart()),
                               {{qs(m.settingsWeekStartSunday()), std::nullopt, WeekStart::sunday},
                                {qs(m.settingsWeekStartMonday()), std::nullopt, WeekStart::monday},
                                {qs(m.settingsWeekStartSaturday()), std::nullopt, WeekStart::saturday}},
                               effectiveWeekStart(common::viewFormatContext(column)), &DisplaySettings::setWeekStart));

  std::vector<Choice<CoordinateFormat>> coordinates;
  const std::pair<std::string, CoordinateFormat> formats[] = {
      {m.settingsCoordinateDdplain(), CoordinateFormat::decimalPlain},
      {m.settingsCoordinateDecimal(), CoordinateFormat::decimal},
      {m.settingsCoordinateDms(), CoordinateFormat::dms},
      {m.settingsCoordinateDdm(), CoordinateFormat::ddm},
      {m.settingsCoordinateMgrs(), CoordinateFormat::mgrs},
      {m.settingsCoordinateUtm(), CoordinateFormat::utm},
      {m.settingsCoordinatePluscode(), CoordinateFormat::plusCode},
  };
  for (const auto& [label, format] : formats) {
    coordinates.push_back({qs(label), QString::fromStdString(common::coordinateFormatExample(format)), format});
  }
  add(choiceSection<CoordinateFormat>("settings_coordinate_format", qs(m.settingsCoordinateFormat()), coordinates,
                                      s.coordinateFormat(), &DisplaySettings::setCoordinateFormat));
}

}  // namespace orvane::root
