#include "weather/range_planner/ui/range_plan_section.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/ui/verdict_color.h"
#include "weather/forecast/wind_speed_text.h"
#include "weather/range_planner/ui/range_plan_chart_card.h"

namespace orvane::weather {
namespace {

using platform::ui::Theme;

QString q(const std::string& text) { return QString::fromStdString(text); }

// Whole percent, halves away from zero.
QString percent(double value) { return QString::number(std::llround(value)) + "%"; }

QString twoDecimals(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// A labelled figure of the plan: the label in 10.5 px dim text over the value in 13 px bold.
QWidget* buildTile(const QString& label, const QString& value, QWidget* parent) {
  const platform::ui::ThemeColors& colors = Theme::of(parent).colors();
  auto* tile = new QWidget(parent);
  tile->setObjectName("rangeTile");
  tile->setAttribute(Qt::WA_StyledBackground, true);
  tile->setStyleSheet(QString("#rangeTile { background: %1; border-radius: 8px; }").arg(colors.surfaceAlt.name()));
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(10, 8, 10, 8);
  column->setSpacing(2);
  column->addWidget(common::themedLabel(label, tile, 10.5 / Theme::kDefaultBaseFontSize, 400, colors.dimText));
  auto* shown = common::themedLabel(value, tile, 13.0 / Theme::kDefaultBaseFontSize, 700, colors.text);
  shown->setObjectName("rangeTileValue");
  column->addWidget(shown);
  return tile;
}

QWidget* tileRow(std::vector<QWidget*> tiles, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  for (QWidget* tile : tiles) {
    tile->setParent(row);
    layout->addWidget(tile, 1);
  }
  return row;
}

}  // namespace

QString rangeTargetLabel(WeatherRangeTarget target, const common::AppLocalizations& messages) {
  switch (target) {
    case WeatherRangeTarget::automatic:
      return q(messages.message("text_auto"));
    case WeatherRangeTarget::sun:
      return q(messages.message("body_sun"));
    case WeatherRangeTarget::moon:
      return q(messages.message("body_moon"));
    case WeatherRangeTarget::milkyWay:
      return q(messages.message("text_milky_way"));
  }
  return {};
}

QString rangeSummaryText(const WeatherRangePlan& plan, const common::AppLocalizations& messages) {
  return q(messages.message(rangeSummaryKey(rangeSummary(plan))));
}

QWidget* buildVerdictBadge(Verdict verdict, QWidget* parent) {
  const auto messages = common::appLocalizationsOf(parent);
  const QColor colour = verdictColor(Theme::of(parent).colors(), verdict);
  auto* badge = new QLabel(q(verdictLabel(l10n::cards::Messages(*messages), verdict)), parent);
  badge->setObjectName("verdictBadge");
  QFont font = badge->font();
  font.setWeight(QFont::Bold);
  badge->setFont(font);
  badge->setAlignment(Qt::AlignCenter);
  QColor fill = colour;
  fill.setAlphaF(0.18);
  badge->setStyleSheet(QString("QLabel#verdictBadge { color: %1; background: %2; border: 1px solid %1;"
                               " border-radius: 12px; padding: 4px 12px; }")
                           .arg(colour.name(), fill.name(QColor::HexArgb)));
  return badge;
}

QWidget* buildRangePlanTiles(const WeatherRangePlan& plan, QWidget* parent) {
  const auto messages = common::appLocalizationsOf(parent);
  const auto text = [&](const char* key) { return q(messages->message(key)); };
  const QString none = "--";
  auto* box = new QWidget(parent);
  box->setObjectName("rangePlanTiles");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(buildTile(text("weather_row_cloud_cover"),
                              percent(plan.meanCloudCover) + " / " + percent(plan.maxCloudCover), box));
  column->addWidget(tileRow({buildTile(text("text_low_cloud"), percent(plan.meanLowCloud), box),
                             buildTile(text("text_mid_cloud"), percent(plan.meanMidCloud), box),
                             buildTile(text("text_high_cloud"), percent(plan.meanHighCloud), box)},
                            box));
  column->addWidget(buildTile(text("weather_row_precip_probability"), percent(plan.maxPrecipitationProbability), box));
  column->addWidget(
      buildTile(text("text_wind"), q(formatWindSpeed(plan.meanWind)) + " / " + q(formatWindSpeed(plan.maxGust)), box));
  column->addWidget(tileRow(
      {buildTile(text("weather_row_visibility"),
                 plan.minVisibilityKm ? q(common::formatKmOrMiles(*plan.minVisibilityKm)) : none, box),
       buildTile(text("text_haze"), plan.meanAerosolOpticalDepth ? twoDecimals(*plan.meanAerosolOpticalDepth) : none, box),
       buildTile(text("weather_row_pm25"), plan.maxPm25 ? QString::number(std::llround(*plan.maxPm25)) : none, box)},
      box));
  column->addWidget(buildTile(text("weather_lens_dew_risk"),
                              plan.dewRisk ? text("weather_verdict_fair") : text("weather_lens_dew_clear"), box));
  return box;
}

QWidget* buildWeatherModelConclusions(const WeatherRangePlan& plan, QWidget* parent) {
  const auto messages = common::appLocalizationsOf(parent);
  const platform::ui::ThemeColors& colors = Theme::of(parent).colors();
  const double small = 11.5 / Theme::kDefaultBaseFontSize;
  auto* box = new QWidget(parent);
  box->setObjectName("weatherModelConclusions");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(common::themedLabel(q(messages->message("weather_range_model_conclusions")), box, small, 700,
                                        colors.dimText));
  if (plan.modelConclusions.empty()) {
    column->addWidget(
        common::themedLabel(q(messages->message("weather_range_model_none")), box, small, 400, colors.dimText));
    return box;
  }
  const l10n::cards::Messages cards(*messages);
  for (const ModelConclusion& row : plan.modelConclusions) {
    const QColor colour = verdictColor(colors, row.verdict);
    auto* line = new QWidget(box);
    line->setObjectName("modelConclusion");
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(7);
    layout->addWidget(common::iconLabel("circle", 8, colour, line));
    layout->addWidget(common::themedLabel(q(forecastModelShortLabel(row.model)), line,
                                          12.0 / Theme::kDefaultBaseFontSize, 700, colors.text),
                      1);
    QString detail = q(messages->message("text_low_cloud")) + " " + percent(row.meanLow);
    if (row.precipitationTotal) {
      char amount[32];
      std::snprintf(amount, sizeof amount, *row.precipitationTotal < 10 ? "%.1f" : "%.0f", *row.precipitationTotal);
      detail += QString(" · ") + amount + " mm";
    }
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    auto* verdict = common::themedLabel(q(verdictLabel(cards, row.verdict)) + " · " + percent(row.meanTotal), line,
                                        small, 700, colour);
    verdict->setAlignment(Qt::AlignRight);
    right->addWidget(verdict);
    auto* detailLabel = common::themedLabel(detail, line, 11.0 / Theme::kDefaultBaseFontSize, 400, colors.dimText);
    detailLabel->setAlignment(Qt::AlignRight);
    right->addWidget(detailLabel);
    layout->addLayout(right);
    QColor edge = colour;
    edge.setAlphaF(0.35);
    line->setAttribute(Qt::WA_StyledBackground, true);
    line->setStyleSheet(QString("#modelConclusion { background: %1; border: 1px solid %2; border-radius: 8px; }")
                            .arg(colors.surfaceAlt.name(), edge.name(QColor::HexArgb)));
    column->addWidget(line);
  }
  return box;
}

QWidget* buildRangePlanSection(const WeatherRangePlan& plan, RangePlanSectionInputs inputs, QWidget* parent) {
  const auto messages = common::appLocalizationsOf(parent);
  const platform::ui::ThemeColors& colors = Theme::of(parent).colors();
  const common::FormatContext format = common::formatContextOf(parent);
  auto* section = new QWidget(parent);
  section->setObjectName("rangePlanSection");
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(buildVerdictBadge(plan.verdict, section), 0, Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  auto* summary = common::themedLabel(rangeSummaryText(plan, *messages), section,
                                      14.5 / Theme::kDefaultBaseFontSize, 700, colors.text);
  summary->setObjectName("rangeSummary");
  lines->addWidget(summary);
  const QString detail = rangeTargetLabel(plan.target, *messages) + " · " +
                         q(common::formatClockTime(format, plan.start)) + "-" +
                         q(common::formatClockTime(format, plan.end)) + " · " +
                         q(cloudConfidenceText(l10n::cards::Messages(*messages), plan.confidence));
  auto* detailLabel =
      common::themedLabel(detail, section, 11.5 / Theme::kDefaultBaseFontSize, 400, colors.dimText);
  detailLabel->setObjectName("rangeDetail");
  lines->addWidget(detailLabel);
  head->addLayout(lines, 1);
  column->addLayout(head);
  column->addSpacing(12);

  RangePlanChartCardConfig card{.hours = plan.hours,
                                .series = std::move(inputs.series),
                                .cloudView = inputs.cloudView,
                                .overheadLoading = inputs.overheadLoading,
                                .overheadFailed = inputs.overheadFailed,
                                .onCloudViewChange = std::move(inputs.onCloudViewChanged)};
  column->addWidget(new RangePlanChartCard(std::move(card), inputs.cardState, section));
  column->addSpacing(12);
  column->addWidget(buildRangePlanTiles(plan, section));
  return section;
}

}  // namespace orvane::weather
