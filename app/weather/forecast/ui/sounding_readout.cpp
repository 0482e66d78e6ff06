/*
 * Turns sounding levels into text, either as a one-line readout of a single level with its parcel
 * energy or as a table of the whole profile. Both widgets write their labels once in the
 * constructor from the values and display settings of that moment, so a new level or unit needs a
 * new widget. Missing values become a dash, which keeps the remaining fields in place. The table's
 * header and soundingLevelCells() are written separately and have to agree on column order and
 * units.
 */
#include "weather/forecast/ui/sounding_readout.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <cmath>

#include "base/number_text.h"
#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/display_settings.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "map/painters/sounding_colors.h"
#include "platform/ui/theme.h"
#include "weather/forecast/weather_table_cells.h"
#include "weather/forecast/wind_speed_text.h"

namespace orvane::weather {

using map::SoundingLevel;
using platform::ui::Theme;

namespace {

constexpr const char* kDash = "—";

// NaN is caught before formatting and written out as such. A present but invalid number therefore
// looks different from a missing one, which optionalFixed() shows as a dash.
std::string fixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  return decimals == 0 ? base::roundedText(value) : base::fixedTextTiesAway(value, decimals);
}

std::string optionalFixed(const std::optional<double>& value, int decimals) {
  return value ? fixed(*value, decimals) : kDash;
}

bool fahrenheit() {
  return common::DisplaySettings::instance().temperatureUnit() == common::TemperatureUnit::fahrenheit;
}

// Multiplying first keeps the arithmetic in double; 9 / 5 on its own would be integer division and
// give 1. So 20 °C becomes 180 / 5 + 32 = 68 °F.
double shownTemperature(double celsius) { return fahrenheit() ? celsius * 9 / 5 + 32 : celsius; }

}  // namespace

SoundingParcelPanel::SoundingParcelPanel(const SoundingLevel& level, const ParcelAnalysis& analysis, QWidget* extra,
                                         QWidget* parent)
    : SoundingLineRow(parent) {
  setObjectName("sounding-readout");
  const auto& colors = Theme::of(this).colors();
  // Adds one field followed by a 16-px gap, and returns the label so that the energy fields can
  // attach a tooltip.
  const auto text = [&](const QString& value, QColor colour = {}) {
    QLabel* label = common::themedLabel(value, this, 0.85, 500, colour, false);
    add(label, 16);
    return label;
  };
  const auto message = [&](const char* key) { return common::viewMessage(this, key); };
  const auto q = [](const std::string& s) { return QString::fromStdString(s); };

  text(q(common::formatHeightWhole(level.height)) + " · " + q(base::fixedTextTiesAway(level.pressure, 1)) + " hPa");
  const bool partial = analysis.status == SoundingConvectionQuality::partial;
  // Stays empty when the analysis is partial but has no last valid pressure. The fields then still
  // carry the asterisk, but hovering shows nothing.
  const QString partialTip =
      partial && analysis.lastValidPressure
          ? common::viewMessage(this, "weather_sounding_energy_partial",
                                {{"pressure", base::roundedText(*analysis.lastValidPressure)}})
          : QString();
  // A partial analysis with a value of 850 reads "*: 850 J/kg" after the name. Without a value the
  // dash takes the number's place and the unit remains.
  const auto energy = [&](const char* key, const std::optional<double>& value, QColor colour) {
    QLabel* label = text(message(key) + (partial ? "*" : "") + ": " + q(value ? base::roundedText(*value) : kDash) +
                             " J/kg",
                         colour);
    if (partial) label->setToolTip(partialTip);
  };
  energy("weather_row_cape", analysis.cape, map::soundingCapeColor());
  energy("weather_sounding_cin", analysis.cin, map::soundingCinColor());
  if (level.interpolated) text(message("weather_sounding_interpolated"), colors.dimText);
  text(message("text_temperature") + ": " + q(common::formatTemperatureWhole(level.temperature)));
  text(message("weather_row_dew_point") + ": " +
       q(level.dewPoint ? common::formatTemperatureWhole(*level.dewPoint) : kDash));
  text(message("weather_row_humidity") + ": " +
       q(level.relativeHumidity ? base::roundedText(*level.relativeHumidity) : kDash) + "%");
  text(message("weather_row_wind") + ": " + q(level.windSpeed ? formatWindSpeed(*level.windSpeed) : kDash));
  text(message("weather_row_wind_direction") + ": " +
       q(level.windDirection ? base::roundedText(*level.windDirection) : kDash) + "°");
  text(message("weather_cp_cloud") + ": " + q(level.cloudCover ? base::roundedText(*level.cloudCover) : kDash) + "%");
  // One missing value is enough for the note. This is the exact opposite of the condition under
  // which SoundingView puts the energy entries in the legend, so the two must change together.
  if (!analysis.cape || !analysis.cin) text(message("weather_sounding_energy_unavailable"), colors.dimText);
  // The panel takes over the extra widget, since add() makes it a child of the row.
  if (extra) add(extra, 0);
}

// Returns eight cells without units, in the order of the columns array in SoundingLevelDetails. A
// column added or moved here has to be changed there as well, or values end up under the wrong
// heading.
std::vector<std::string> soundingLevelCells(const SoundingLevel& level) {
  const common::WindSpeedUnit unit = common::DisplaySettings::instance().windSpeedUnit();
  // Height is converted from metres to feet, so 5500 m becomes about 18045. This choice follows
  // the imperial setting, while temperature and wind speed each follow their own unit.
  const double altitude = common::usesImperialUnits() ? level.height * 3.28084 : level.height;
  return {
      fixed(level.pressure, 0),
      fixed(altitude, 0),
      fixed(shownTemperature(level.temperature), 1),
      level.dewPoint ? fixed(shownTemperature(*level.dewPoint), 1) : kDash,
      optionalFixed(level.relativeHumidity, 0),
      optionalFixed(level.cloudCover, 0),
      level.windSpeed ? fixed(common::convertWindSpeed(unit, *level.windSpeed), 1) : kDash,
      optionalFixed(level.windDirection, 0),
  };
}

// Scrolls sideways by itself but never vertically, so it must be given its full height or sit
// inside another scroll area, as the full-screen view does.
SoundingLevelDetails::SoundingLevelDetails(const std::vector<SoundingLevel>& levels, QWidget* parent)
    : QScrollArea(parent) {
  setObjectName("sounding-level-table");
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  common::useThinScrollBars(this);

  auto* table = new QWidget;
  table->setAutoFillBackground(false);
  auto* grid = new QGridLayout(table);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(0);
  const Theme& theme = Theme::of(this);
  const QFont font = theme.font(0.85);
  const double textScale = common::textScaleOf(this);
  const QFontMetricsF metrics(font);
  // The text scale applies to the glyphs but not to the 20 px of padding, and rounding up keeps a
  // fraction of a pixel from being cut off. A font height of 17 at scale 1.25 gives 41.25, so 42
  // px.
  const int rowHeight = static_cast<int>(std::ceil(metrics.height() * textScale + 20));
  // The header has two lines, the name above the unit: one line spacing reaches the second line
  // and one font height covers it. With 18 and 17 at scale 1.25 that is 43.75 + 20, so 64 px.
  const int headerHeight = static_cast<int>(std::ceil((metrics.lineSpacing() + metrics.height()) * textScale + 20));

  const common::WindSpeedUnit unit = common::DisplaySettings::instance().windSpeedUnit();
  // The unit texts come from the same display settings that soundingLevelCells() converts with,
  // which keeps heading and values in step.
  const struct {
    const char* key;
    QString unit;
  } columns[] = {
      {"settings_pressure_unit", "hPa"},
      {"text_altitude", QString::fromStdString(common::heightUnitLabel())},
      {"text_temperature", QString::fromStdString(common::temperatureUnitLabel())},
      {"weather_row_dew_point", QString::fromStdString(common::temperatureUnitLabel())},
      {"weather_row_humidity", "%"},
      {"weather_cp_cloud", "%"},
      {"weather_row_wind", QString::fromStdString(std::string(windUnitLabel(unit)))},
      {"weather_row_wind_direction", "°"},
  };
  int c = 0;
  for (const auto& column : columns) {
    QLabel* head =
        common::themedLabel(common::viewMessage(this, column.key) + "\n" + column.unit, table, 0.85, 700, {}, false);
    head->setFixedHeight(headerHeight);
    head->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(head, 0, c++);
  }
  int r = 1;
  // Levels are supplied lowest first, so walking them backwards puts the highest on top. With
  // three levels, row 1 shows the third and row 3 the first; row 0 is the header.
  for (auto it = levels.rbegin(); it != levels.rend(); ++it, ++r) {
    c = 0;
    for (const std::string& cell : soundingLevelCells(*it)) {
      QLabel* label = common::themedLabel(QString::fromStdString(cell), table, 0.85, 400, {}, false);
      label->setFixedHeight(rowHeight);
      grid->addWidget(label, r, c++);
    }
  }
  // Here c is one past the last column, even with no levels, because the header loop also leaves
  // it at 8. That empty column takes the spare width, and the real ones stay packed to the left.
  grid->setColumnStretch(c, 1);
  setWidget(table);
  // The vertical scroll bar is off, so the height has to fit the header and the rows or the lowest
  // levels would be out of reach.
  setMinimumHeight(table->sizeHint().height() + 8);
}

}  // namespace orvane::weather
