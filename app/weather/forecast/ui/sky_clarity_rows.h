#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "l10n/generated/cards_messages.h"
#include "weather/forecast/core/clear_sky_window.h"
#include "weather/forecast/core/sky_clarity.h"

namespace orvane::weather {

// The cloud layers' colours of the charts, bars and legends.
inline const QColor kLowCloudColor = QColor::fromRgb(0xDDE6EA);
inline const QColor kMidCloudColor = QColor::fromRgb(0xA8D7BE);
inline const QColor kHighCloudColor = QColor::fromRgb(0x8FAAC2);

// A metric bar row: the label in the caption style in a column 86 wide, a
// bar 9 high with round ends (track surfaceAlt, filled from the left over
// clamp(fraction, 0.02, 1) in `barColor`, else in the verdict's colour) and
// the value in bold in the verdict's colour, right-aligned in a column 88
// wide. The row keeps its verdict and fill (0..1) as the properties
// "verdict" and "fill".
QWidget* buildMetricBarRow(QWidget* parent, const QString& label, Verdict verdict, const QString& value,
                           double fraction, std::optional<QColor> barColor = std::nullopt);

// "Murky", "Hazy" or "Clean air" by the aerosol optical depth; empty without one.
std::string hazeLabel(const l10n::cards::Messages& messages, std::optional<double> aerosolOpticalDepth);

// An icon (16) in the colour, the label and ": " in the caption style, then
// the value in bold at 0.85 × the base size.
QWidget* buildLabelledValueRow(QWidget* parent, const char* icon, const QColor& color, const QString& label,
                               const QString& value);
// "Dew point": from when the lens may dew in the window, or the low risk.
QWidget* buildDewRiskRow(QWidget* parent, const WeatherWindow& window);
// The wind of the hour, shaky from 25 km/h, else steady.
QWidget* buildWindRow(QWidget* parent, const ForecastHour& hour);
// The line of sight towards the sunsets and sunrises shown at `now`, 6
// apart; null when there is none.
QWidget* buildSunsetSightRows(QWidget* parent, const std::vector<SunsetSightLine>& rows, const base::DateTime& now);

// The agreement of the cloud models for a spread (percentage points): the
// confidence icon (12) and "<confidence text> · 12%" in bold at 9.5 in the
// confidence colour, on the colour at 12 % bordered at 45 %, radius 8. Null
// for none.
QWidget* buildConfidenceChip(QWidget* parent, std::optional<double> cloudSpread);

// "Tonight" on `today`'s calendar date, else the weekday's English
// abbreviation ("Mon") in every language.
std::string nightDayLabel(const l10n::cards::Messages& messages, const base::DateTime& date,
                          const base::DateTime& today);
// The range text of a night: the best clear span's clock times joined by
// "–", else "No clear dark window".
QString nightRangeText(QWidget* context, const NightSummary& night);
// One night of the list: its verdict dot, day label, range, the Moon's
// phase, and the confidence chip below when wanted and the night has a spread.
QWidget* buildNightRow(QWidget* parent, const NightSummary& night, bool showChip, const base::DateTime& now);
// "Best night this week" and the coming nights, each a little fainter;
// null for fewer than two nights.
QWidget* buildBestNightList(QWidget* parent, const PointForecast& forecast, const base::DateTime& now);

// The sky clarity detail block of a window: the dark-hour conditions, 10 px,
// the dew row, 8 px, the wind of the representative hour, the sight lines
// towards the sunsets, 14 px and the best nights of the week.
QWidget* buildWeatherWindowDetail(QWidget* parent, const PointForecast& forecast, const WeatherWindow& window,
                                  const std::vector<SunsetSightLine>& sightLines, const base::DateTime& now);

}  // namespace orvane::weather
