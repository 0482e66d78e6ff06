/*
 * Turns the current selection of the weather grid into a short summary and shows it as a row of
 * labels on a rounded bar. setSummary works the summary out through summarizeSelection, which
 * needs no widget, stores it in summary_ and then builds the child widgets anew from it. The kind
 * of the summary (empty, one focused hour or a range) decides which parts there are and how they
 * share the width. text() reads the same stored summary, while paintEvent draws just the bar
 * behind the labels.
 */
#include "weather/forecast/ui/forecast_hour_summary.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/number_text.h"
#include "common/format/date_formatters.h"
#include "common/format/value_formatters.h"
#include "common/settings/display_settings.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/view_format_context.h"
#include "platform/ui/theme.h"
#include "weather/forecast/ui/weather_cell_painter.h"

namespace orvane::weather {

namespace {

using platform::ui::Theme;

constexpr const char* kMissing = "--";

// A missing value gives the bare "--", without a degree sign.
std::string degrees(const std::optional<double>& value) {
  return value ? base::roundedText(*value) + "°" : kMissing;
}

// The weather icon of an hour, centred in its part.
class SummaryIcon : public QWidget {
 public:
  SummaryIcon(ForecastHour hour, QWidget* parent) : QWidget(parent), hour_(std::move(hour)) {
    setObjectName("weatherSummaryIcon");
    setMinimumSize(26, 26);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Half of the free space goes on each side: in a part 60 wide and 34 high the icon starts at
    // (17, 4). The minimum size of 26 keeps both offsets from turning negative.
    painter.translate((width() - 26) / 2.0, (height() - 26) / 2.0);
    weatherCodeIconForHour(hour_, 26).paint(painter);
  }

 private:
  // An own copy, because setSummary overwrites summary_ before rebuildParts clears the old icons.
  ForecastHour hour_;
};

// A summary title: centred, bold, at most two lines ending in "…".
common::ThemedText* summaryTitle(const std::string& text, double pixelSize, bool accent, QWidget* parent) {
  // The style takes a factor of the theme's base size, so the pixel size is divided by it: 13 at a
  // base of 16 gives 0.8125.
  auto style = common::ThemedTextStyle{.sizeFactor = pixelSize / Theme::of(parent).baseFontSize(),
                                       .weight = 700,
                                       .alignment = Qt::AlignCenter,
                                       .maxLines = 2};
  if (accent) style.color = [](const platform::ui::ThemeColors& c) { return c.accent; };
  auto* title = new common::ThemedText(QString::fromStdString(text), style, parent);
  title->setObjectName("weatherSummaryTitle");
  return title;
}

}  // namespace

WeatherSelectionSummary summarizeSelection(const common::FormatContext& format, common::WindSpeedUnit windUnit,
                                           const std::vector<ForecastHour>& hours,
                                           std::optional<std::size_t> focusedIndex,
                                           const std::optional<base::DateTime>& rangeStart,
                                           const std::optional<base::DateTime>& rangeEnd, bool daily) {
  WeatherSelectionSummary summary;
  if (rangeStart && rangeEnd && rangeEnd->isAfter(*rangeStart)) {
    // These start values lose against any real temperature. If no hour in the range has one they
    // stay infinite, which is how the missing case is told apart below.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    double cloud = 0;
    double rain = 0;
    int count = 0;
    for (const ForecastHour& hour : hours) {
      // The end is exclusive: a range from 09:00 to 12:00 counts the hours at 09:00, 10:00 and
      // 11:00, but not the one at 12:00.
      if (hour.localTime.isBefore(*rangeStart) || !hour.localTime.isBefore(*rangeEnd)) continue;
      if (hour.temperature) {
        low = std::min(low, *hour.temperature);
        high = std::max(high, *hour.temperature);
      }
      cloud += hour.cloudTotal;
      // An hour without a probability counts as 0, so a range without any reads 0 here and not
      // "--".
      rain = std::max(rain, hour.precipitationProbability.value_or(0));
      ++count;
    }
    // Guards the division by count below. A range that holds no hour falls through to the focused
    // hour.
    if (count > 0) {
      summary.kind = WeatherSelectionSummary::Kind::range;
      summary.title =
          common::formatClockTime(format, *rangeStart) + "–" + common::formatClockTime(format, *rangeEnd);
      // Temperatures of 11, none and 14 give "11°–14°", as the hour without one is passed over.
      // Cloud covers of 20, 40 and 60 give a mean of 40.
      summary.values.push_back(std::isinf(low) || std::isinf(high)
                                   ? std::string(kMissing)
                                   : base::roundedText(low) + "°–" + base::roundedText(high) + "°");
      summary.values.push_back("Cloud " + base::roundedText(cloud / count) + "%");
      summary.values.push_back("Rain " + base::roundedText(rain) + "%");
      return summary;
    }
  }
  // Without a usable index the summary goes back as it was created, with the kind empty.
  if (!focusedIndex || *focusedIndex >= hours.size()) return summary;
  const ForecastHour& hour = hours[*focusedIndex];
  summary.kind = WeatherSelectionSummary::Kind::focusedHour;
  // Set for a focused hour or day but not for a range, so rebuildParts adds no icon to a range.
  summary.iconHour = hour;
  const std::string wind = hour.windSpeed ? common::formatWindSpeed(windUnit, *hour.windSpeed) : kMissing;
  if (daily) {
    summary.title = common::formatMonthDay(format, hour.localTime);
    // A day has two values where an hour has three. Highest and lowest fall back to "--"
    // separately, so one of them may be missing as in "18° / --".
    summary.values = {degrees(hour.variables.value("temperature_2m_max")) + " / " +
                          degrees(hour.variables.value("temperature_2m_min")),
                      wind};
    return summary;
  }
  summary.title = common::formatClockTime(format, hour.localTime);
  summary.values = {degrees(hour.temperature), wind,
                    hour.usAqi ? "AQI " + std::to_string(*hour.usAqi) : std::string(kMissing)};
  return summary;
}

ForecastHourSummary::ForecastHourSummary(QWidget* parent) : QWidget(parent) {
  setObjectName("forecastHourSummary");
  setFixedHeight(34);
  // rebuildParts casts layout() to QHBoxLayout without a check, so the layout installed here must
  // stay of that type.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(4);
  Theme::repaintOnChange(this);
}

void ForecastHourSummary::setSummary(const std::vector<ForecastHour>& hours, std::optional<std::size_t> focusedIndex,
                                     const std::optional<base::DateTime>& rangeStart,
                                     const std::optional<base::DateTime>& rangeEnd, bool daily) {
  // The time format and the wind unit are read now and end up as finished text, so a change of
  // either shows after the next call.
  summary_ = summarizeSelection(common::viewFormatContext(this), common::DisplaySettings::instance().windSpeedUnit(),
                                hours, focusedIndex, rangeStart, rangeEnd, daily);
  rebuildParts();
}

void ForecastHourSummary::rebuildParts() {
  auto* row = static_cast<QHBoxLayout*>(layout());
  common::clearLayout(row);
  // Returning after the clearing leaves the bar at its fixed height with nothing but its
  // background.
  if (summary_.kind == WeatherSelectionSummary::Kind::empty) return;
  const double base = Theme::of(this).baseFontSize();
  const bool range = summary_.kind == WeatherSelectionSummary::Kind::range;
  auto* title = summaryTitle(summary_.title, range ? base : 1.15 * base, true, this);
  // A clock time is never split across lines: its part grows to hold it on one.
  QFont font = Theme::of(this).font(1.15, 700);
  // The width is rounded up before the 2 are added: 41.3 gives 42 + 2 = 44. A range title gets no
  // such minimum and may wrap to its second line.
  if (!range) title->setMinimumWidth(static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(title->text()))) + 2);
  row->addWidget(title, range ? 2 : 1, Qt::AlignVCenter);
  // Added without an alignment, so the icon widget fills its whole part and centres the drawing
  // itself.
  if (summary_.iconHour) row->addWidget(new SummaryIcon(*summary_.iconHour, this), 1);
  for (const std::string& value : summary_.values) row->addWidget(summaryTitle(value, 13, false, this), 1, Qt::AlignVCenter);
}

QString ForecastHourSummary::text() const {
  if (summary_.kind == WeatherSelectionSummary::Kind::empty) return {};
  std::string text = summary_.title;
  for (const std::string& value : summary_.values) text += " · " + value;
  return QString::fromStdString(text);
}

void ForecastHourSummary::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = colors.background;
  fill.setAlphaF(0.36f);
  QColor border = colors.border;
  border.setAlphaF(0.42f);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  // Moving the edges in by half a pixel keeps the 1 px border wholly inside the widget, where it
  // would otherwise be cut in half.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

}  // namespace orvane::weather
