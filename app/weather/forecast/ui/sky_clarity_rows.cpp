/*
 * Builds the widgets of the sky clarity detail: metric bars, labelled value rows, the confidence
 * chip and the rows of the coming nights, with buildWeatherWindowDetail stacking most of them
 * under the dark-hour conditions. The builders read language, clock format and theme through the
 * parent they are given, and hang the new widget on that parent. Builders with nothing to show
 * return null before creating a widget, so a caller has to test the result before adding it to a
 * layout. Colours handed on as a ColorOf function can be worked out again from another theme,
 * while those handed on as a plain QColor, such as the icon colours, are fixed when the row is
 * built.
 */
#include "weather/forecast/ui/sky_clarity_rows.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/ui/theme.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/ui/clear_window_panel.h"
#include "weather/forecast/ui/tinted_box.h"
#include "weather/forecast/ui/verdict_color.h"
#include "weather/forecast/ui/weather_model_chip.h"
#include "weather/forecast/weather_model_choice.h"
#include "weather/forecast/wind_speed_text.h"

namespace orvane::weather {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

l10n::cards::Messages messagesOf(const QWidget* context) {
  return l10n::cards::Messages(*common::appLocalizationsOf(context));
}

ColorOf dim() {
  return [](const ThemeColors& c) { return c.dimText; };
}

// Wraps a given colour in the same function type as the theme colours, so MetricBar needs no
// second case for a bar whose colour does not depend on the theme.
ColorOf fixedColor(QColor color) {
  return [color](const ThemeColors&) { return color; };
}

// Expects a value already in percent, so a share has to be multiplied by 100 first. lround rounds
// halves away from zero: 42.5 gives "43%".
QString percentText(double value) { return QString::number(static_cast<long long>(std::lround(value))) + "%"; }

// The bar of a metric row: a rounded track and its filled share.
class MetricBar : public QWidget {
 public:
  // NaN has to be replaced before the clamp: comparisons with NaN are false, so std::clamp would
  // hand it back and it would reach the width in paintEvent. The lower limit of 0.02 leaves a
  // visible mark even for a share of 0.
  MetricBar(double fraction, ColorOf fill, QWidget* parent)
      : QWidget(parent), fraction_(std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.02, 1.0)), fill_(std::move(fill)) {
    setFixedHeight(9);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The colours are looked up in paintEvent and not stored, so a repaint is enough to take on a
    // changed theme.
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeColors& colors = Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(rect());
    const double radius = track.height() / 2;
    painter.setBrush(colors.surfaceAlt);
    painter.drawRoundedRect(track, radius, radius);
    painter.setBrush(fill_(colors));
    // The filled part is at least as wide as the bar is high, which keeps both round ends whole.
    // With a track 200 wide and 9 high, a share of 0.02 would give 4, so 9 is drawn and the fill
    // appears as a full circle.
    painter.drawRoundedRect(QRectF(0, 0, std::max(track.height(), track.width() * fraction_), track.height()), radius,
                            radius);
  }

 private:
  double fraction_;
  ColorOf fill_;
};

// The layout installs itself on the box, so the box must not have a layout yet. The margins are
// cleared because the style's default ones would push the rows of a column out of line.
QHBoxLayout* bareRow(QWidget* box, int spacing) {
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  return row;
}

QColor statusColor(const ThemeColors& colors, bool caution) { return caution ? colors.statusCaution : colors.statusGood; }

}  // namespace

// The verdict colours the value text in both cases; a given bar colour replaces it for the bar
// alone.
QWidget* buildMetricBarRow(QWidget* parent, const QString& label, Verdict verdict, const QString& value,
                           double fraction, std::optional<QColor> barColor) {
  auto* box = new QWidget(parent);
  box->setObjectName("metricBarRow");
  // What the row shows, for the views that read it back.
  box->setProperty("verdict", static_cast<int>(verdict));
  // This keeps the plain share, without the bar's minimum of 0.02: a share of 0 reads back as 0
  // although a short mark is painted.
  box->setProperty("fill", std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0));
  QHBoxLayout* row = bareRow(box, 8);
  auto* labelText = new common::ThemedText(label, {.sizeFactor = 0.85, .color = dim(), .maxLines = 1}, box);
  // The label and value columns have fixed widths and only the bar stretches, so the bars of rows
  // stacked at the same width start and end at the same place. A text that needs more room does
  // not widen its column.
  labelText->setFixedWidth(86);
  row->addWidget(labelText, 0, Qt::AlignVCenter);
  const ColorOf fill = barColor ? fixedColor(*barColor) : ColorOf([verdict](const ThemeColors& c) {
    return verdictColor(c, verdict);
  });
  row->addWidget(new MetricBar(fraction, fill, box), 1, Qt::AlignVCenter);
  auto* valueText =
      new common::ThemedText(value,
                             {.sizeFactor = 0.85,
                              .weight = 700,
                              .color = [verdict](const ThemeColors& c) { return verdictColor(c, verdict); },
                              .alignment = Qt::AlignRight,
                              .maxLines = 1},
                             box);
  valueText->setObjectName("metricValue");
  valueText->setFixedWidth(88);
  row->addWidget(valueText, 0, Qt::AlignVCenter);
  return box;
}

// The murky case leaves the switch for the return at the end, so there is a return value on every
// path while the switch still names each level it handles.
std::string hazeLabel(const l10n::cards::Messages& messages, std::optional<double> aerosolOpticalDepth) {
  switch (hazeLevelOf(aerosolOpticalDepth)) {
    case HazeLevel::none:
      return {};
    case HazeLevel::clean:
      return messages.weatherHazeClear();
    case HazeLevel::hazy:
      return messages.weatherHazeHazy();
    case HazeLevel::murky:
      break;
  }
  return messages.weatherHazeMurky();
}

QWidget* buildLabelledValueRow(QWidget* parent, const char* icon, const QColor& color, const QString& label,
                               const QString& value) {
  auto* box = new QWidget(parent);
  box->setObjectName("labelledValueRow");
  QHBoxLayout* row = bareRow(box, 6);
  row->addWidget(common::iconLabel(icon, 16, color, box), 0, Qt::AlignVCenter);
  auto* labelText = new common::ThemedText(label + ": ", {.sizeFactor = 0.85, .color = dim(), .maxLines = 1}, box);
  // The label keeps to the width of its text and the value takes the rest, so the value starts
  // right after the colon and not in a column of its own.
  labelText->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  row->addWidget(labelText, 0, Qt::AlignVCenter);
  auto* valueText = new common::ThemedText(value, {.sizeFactor = 0.85, .weight = 700}, box);
  valueText->setObjectName("labelledValue");
  row->addWidget(valueText, 1, Qt::AlignVCenter);
  return box;
}

// One lookup decides both text and colour: a risk hour gives its clock time in the caution colour,
// no risk hour gives the low-risk text in the good colour.
QWidget* buildDewRiskRow(QWidget* parent, const WeatherWindow& window) {
  const l10n::cards::Messages messages = messagesOf(parent);
  const ThemeColors& colors = Theme::of(parent).colors();
  const std::optional<ForecastHour> risk = dewRiskHour(window);
  const std::string value =
      risk ? messages.weatherLensDewFrom(common::formatClockTime(common::formatContextOf(parent), risk->localTime))
           : messages.weatherLensDewClear();
  QWidget* row = buildLabelledValueRow(parent, "water_drop", statusColor(colors, risk.has_value()),
                                       qText(messages.textDewPoint()), qText(value));
  // Replaces the general name set by buildLabelledValueRow, so this row is found by its own name
  // and no longer as "labelledValueRow". The wind row does the same.
  row->setObjectName("dewRiskRow");
  return row;
}

// An hour without a wind speed counts as 0, for the speed shown as well as for the choice between
// the two seeing words.
QWidget* buildWindRow(QWidget* parent, const ForecastHour& hour) {
  const l10n::cards::Messages messages = messagesOf(parent);
  const double wind = hour.windSpeed.value_or(0);
  const bool shaky = isShakySeeing(wind);
  const std::string value =
      formatWindSpeed(wind) + " · " + (shaky ? messages.weatherSeeingSoft() : messages.weatherSeeingSteady());
  QWidget* row = buildLabelledValueRow(parent, "air", statusColor(Theme::of(parent).colors(), shaky),
                                       qText(messages.textWind()), qText(value));
  row->setObjectName("windRow");
  return row;
}

QWidget* buildSunsetSightRows(QWidget* parent, const std::vector<SunsetSightLine>& rows, const base::DateTime& now) {
  const std::vector<SunsetSightLine> shown = shownSunsetSightLines(rows, now);
  // Tested before the box is created, so an empty result leaves no stray child on the parent.
  if (shown.empty()) return nullptr;
  const l10n::cards::Messages messages = messagesOf(parent);
  const common::FormatContext format = common::formatContextOf(parent);
  auto* box = new QWidget(parent);
  box->setObjectName("sunsetSightRows");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  for (const SunsetSightLine& line : shown) {
    const QColor color = verdictColor(Theme::of(parent).colors(), line.verdict);
    const std::string label = line.event.direction == RiseSet::rise ? messages.textSunrise() : messages.textSunset();
    const std::string value =
        common::formatClockTime(format, line.event.localTime) + " · " + visibilityVerdictLabel(messages, line.verdict);
    column->addWidget(buildLabelledValueRow(box, "visibility_outlined", color, qText(label), qText(value)));
  }
  return box;
}

QWidget* buildConfidenceChip(QWidget* parent, std::optional<double> cloudSpread) {
  if (!cloudSpread) return nullptr;
  const double spread = *cloudSpread;
  const Confidence confidence = confidenceOfSpread(spread);
  // Fill, border and text all derive from this one function, so they keep the same hue; only the
  // opacity differs. The icon takes the colour of the theme in force now.
  const ColorOf color = [confidence](const ThemeColors& c) { return confidenceColor(c, confidence); };
  auto* chip = new TintedBox([color](const ThemeColors& c) { return common::withOpacity(color(c), 0.12); },
                             [color](const ThemeColors& c) { return common::withOpacity(color(c), 0.45); }, 8, parent);
  chip->setObjectName("confidenceChip");
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  QHBoxLayout* row = bareRow(chip, 4);
  // Replaces the zero margins set by bareRow, because the chip's border needs room around its
  // content.
  row->setContentsMargins(8, 3, 8, 3);
  row->addWidget(common::iconLabel(confidenceIcon(confidence), 12, color(Theme::of(parent).colors()), chip), 0,
                 Qt::AlignVCenter);
  // The result of lround is unspecified for NaN, so that case gets a placeholder. Otherwise the
  // spread is rounded to whole points: 12.4 gives "12".
  const std::string spreadText = std::isnan(spread) ? "--" : std::to_string(std::lround(spread));
  const QString text = qText(cloudConfidenceText(messagesOf(parent), confidence) + " · " + spreadText) + "%";
  // Dividing by the base size cancels the later multiplication, so the text comes out at 9.5
  // whatever the base is. With a base of 14 the factor is about 0.68.
  auto* label = new common::ThemedText(
      text, {.sizeFactor = 9.5 / Theme::of(parent).baseFontSize(), .weight = 700, .color = color, .maxLines = 1}, chip);
  label->setObjectName("confidenceText");
  row->addWidget(label, 0, Qt::AlignVCenter);
  return chip;
}

// Compares calendar fields and not elapsed time, so a night dated yesterday is not "tonight" even
// if it began only a few hours ago.
std::string nightDayLabel(const l10n::cards::Messages& messages, const base::DateTime& date,
                          const base::DateTime& today) {
  if (date.year() == today.year() && date.month() == today.month() && date.day() == today.day()) {
    return messages.weatherTonightShort();
  }
  static constexpr const char* kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  // The table starts at Monday, while weekday counts Monday as 1 and Sunday as 7. Monday gives (1
  // + 6) % 7 = 0 and Sunday (7 + 6) % 7 = 6, the last entry.
  return kWeekdays[(date.weekday() + 6) % 7];
}

// Only clock times are shown, so for a span that crosses midnight the end can read earlier than
// the start, with no mark of the date change.
QString nightRangeText(QWidget* context, const NightSummary& night) {
  if (!night.bestClearSpan) return qText(messagesOf(context).weatherNoClearWindow());
  const common::FormatContext format = common::formatContextOf(context);
  return qText(common::formatClockTime(format, night.bestClearSpan->start) + "–" +
               common::formatClockTime(format, night.bestClearSpan->end));
}

QWidget* buildNightRow(QWidget* parent, const NightSummary& night, bool showChip, const base::DateTime& now) {
  auto* box = new TintedBox([](const ThemeColors& c) { return c.surfaceAlt; },
                            [](const ThemeColors& c) { return c.border; }, 10, parent);
  box->setObjectName("nightRow");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(10, 7, 10, 7);
  column->setSpacing(5);
  auto* line = new QHBoxLayout;
  line->setSpacing(8);
  line->addWidget(new VerdictDot(night.verdict, 8, box), 0, Qt::AlignVCenter);
  auto* day = new common::ThemedText(qText(nightDayLabel(messagesOf(parent), night.date, now)),
                                     {.sizeFactor = 0.85, .weight = 700, .maxLines = 1}, box);
  day->setObjectName("nightDay");
  day->setFixedWidth(58);
  line->addWidget(day, 0, Qt::AlignVCenter);
  auto* range = new common::ThemedText(nightRangeText(parent, night), {.sizeFactor = 0.85, .color = dim(), .maxLines = 1},
                                       box);
  range->setObjectName("nightRange");
  line->addWidget(range, 1, Qt::AlignVCenter);
  QColor moonColor = Theme::of(parent).colors().dimText;
  // Scales the theme colour's own alpha instead of overwriting it, so a colour that is already
  // translucent gets fainter still: 0.8 becomes 0.56.
  moonColor.setAlphaF(0.7f * moonColor.alphaF());
  line->addWidget(common::iconLabel("nightlight_round", 12, moonColor, box), 0, Qt::AlignVCenter);
  // The illumination is a share of 1, so 0.47 is shown as "47%".
  auto* phase =
      new common::ThemedText(percentText(night.moonIllumination * 100), {.sizeFactor = 0.72, .color = dim()}, box);
  phase->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  line->addWidget(phase, 0, Qt::AlignVCenter);
  column->addLayout(line);
  if (showChip) {
    if (QWidget* chip = buildConfidenceChip(box, night.cloudSpread)) column->addWidget(chip, 0, Qt::AlignLeft);
  }
  return box;
}

QWidget* buildBestNightList(QWidget* parent, const PointForecast& forecast, const base::DateTime& now) {
  const std::vector<NightSummary> nights = bestNightSummaries(forecast, now);
  // A ranking needs something to compare, so a single night gives no list at all, title included.
  if (nights.size() < 2) return nullptr;
  auto* box = new QWidget(parent);
  box->setObjectName("bestNightList");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* title = new common::ThemedText(qText(messagesOf(parent).weatherBestNight()), {.weight = 700}, box);
  column->addWidget(title);
  // The chip tells how far the cloud models agree, which has no meaning once one model has been
  // picked, so it is wanted only while the choice is empty. It is read once, so the rows of one
  // list agree.
  const bool showChip = !weatherModelChoice().value().has_value();
  for (std::size_t i = 0; i < nights.size(); ++i) {
    QWidget* row = buildNightRow(box, nights[i], showChip, now);
    if (i > 0) {
      // Each row needs an effect of its own, since Qt lets an effect belong to one widget at a
      // time; the row takes ownership of it. The first row stays at full strength without an
      // effect, the second gets 0.9 and the third 0.8. The tenth step would reach 0, which limits
      // how long the list can usefully be.
      auto* fade = new QGraphicsOpacityEffect(row);
      fade->setOpacity(1.0 - 0.1 * static_cast<double>(i));
      row->setGraphicsEffect(fade);
    }
    column->addWidget(row);
  }
  return box;
}

QWidget* buildWeatherWindowDetail(QWidget* parent, const PointForecast& forecast, const WeatherWindow& window,
                                  const std::vector<SunsetSightLine>& sightLines, const base::DateTime& now) {
  auto* box = new QWidget(parent);
  box->setObjectName("weatherWindowDetail");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  // The layout's own spacing is off because the gaps differ. Each optional part adds its gap only
  // when it is present, so an absent part leaves no hole.
  column->setSpacing(0);
  column->addWidget(buildDarkHourConditions(box, window));
  // The representative hour decides over the dew row as well as the wind row: without it both are
  // left out, though the dew row itself works from the whole window.
  if (const std::optional<ForecastHour> hour = representativeDarkHour(window)) {
    column->addSpacing(10);
    column->addWidget(buildDewRiskRow(box, window));
    column->addSpacing(8);
    column->addWidget(buildWindRow(box, *hour));
  }
  if (QWidget* sight = buildSunsetSightRows(box, sightLines, now)) {
    column->addSpacing(6);
    column->addWidget(sight);
  }
  if (QWidget* nights = buildBestNightList(box, forecast, now)) {
    column->addSpacing(14);
    column->addWidget(nights);
  }
  return box;
}

}  // namespace orvane::weather
