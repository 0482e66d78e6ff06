/*
 * Lists what each comparison model concludes about the planned window.
 * buildWeatherModelConclusions() puts a header on top and then either a single note or one
 * bordered box per model, in the order the plan holds them. The text on a box's right side comes
 * from percent() and conclusionDetailLine(), while the verdict sets the colour of its dot, verdict
 * line and border.
 */
#include "weather/range_planner/ui/weather_model_conclusions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/ui/verdict_color.h"

namespace orvane::weather {
namespace {

using platform::ui::Theme;

QString q(const std::string& text) { return QString::fromStdString(text); }

// Expects a value already on the 0 to 100 scale and rounds halves away from zero, so 12.5 becomes
// "13%".
QString percent(double value) { return QString::number(std::llround(value)) + "%"; }

}  // namespace

QString conclusionDetailLine(const ModelConclusion& row, const common::AppLocalizations& messages,
                             bool usUnits) {
  QString line = q(messages.message("text_low_cloud")) + " " + percent(row.meanLow);
  // A missing total ends the line after the cloud figure, whereas a total of zero is still shown,
  // as "0.0 mm".
  if (!row.precipitationTotal) return line;
  // Totals are held in millimetres, and an inch is 25.4 of them. A total of 30 reads "30 mm", or
  // 30 / 25.4 = 1.18, shown as "1.2 in".
  const double shown = usUnits ? *row.precipitationTotal / 25.4 : *row.precipitationTotal;
  char amount[32];
  // The limit applies to the unrounded number in the unit shown, so 9.96 still takes one decimal
  // and reads "10.0".
  std::snprintf(amount, sizeof amount, shown < 10 ? "%.1f" : "%.0f", shown);
  return line + " · " + amount + (usUnits ? " in" : " mm");
}

QWidget* buildWeatherModelConclusions(const WeatherRangePlan& plan, QWidget* parent) {
  const auto messages = common::appLocalizationsOf(parent);
  const platform::ui::ThemeColors& colors = Theme::of(parent).colors();
  const double small = 11.5 / Theme::kDefaultBaseFontSize;
  auto* box = new QWidget(parent);
  box->setObjectName("weatherModelConclusions");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header =
      common::themedLabel(q(messages->message("weather_range_model_conclusions")), box, small, 700, colors.dimText);
  header->setObjectName("modelConclusionsHeader");
  column->addWidget(header);
  column->addSpacing(6);
  if (plan.modelConclusions.empty()) {
    auto* none = common::themedLabel(q(messages->message("weather_range_model_none")), box, small, 400, colors.dimText);
    none->setObjectName("modelConclusionsNone");
    column->addWidget(none);
    // The header stays above the note, so the box is not left without a title.
    return box;
  }
  const l10n::cards::Messages cards(*messages);
  // Asked once before the loop, so all rows use the same unit.
  const bool us = common::usesImperialUnits();
  for (const ModelConclusion& row : plan.modelConclusions) {
    const QColor colour = verdictColor(colors, row.verdict);
    auto* line = new QWidget(box);
    line->setObjectName("modelConclusion");
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(0);
    layout->addWidget(common::iconLabel("circle", 8, colour, line), 0, Qt::AlignVCenter);
    layout->addSpacing(7);
    auto* name = common::themedLabel(q(forecastModelShortLabel(row.model)), line,
                                     12.0 / Theme::kDefaultBaseFontSize, 700, colors.text);
    name->setObjectName("modelConclusionName");
    // The stretch hands the spare width to the name and pushes the figures to the right edge.
    layout->addWidget(name, 1, Qt::AlignVCenter);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    // The percentage beside the verdict is the mean total cloud; the line below gives the mean low
    // cloud.
    auto* verdict = common::themedLabel(q(verdictLabel(cards, row.verdict)) + " · " + percent(row.meanTotal), line,
                                        small, 700, colour, false);
    verdict->setObjectName("modelConclusionVerdict");
    verdict->setAlignment(Qt::AlignRight);
    right->addWidget(verdict);
    auto* detail = common::themedLabel(conclusionDetailLine(row, *messages, us), line,
                                       11.0 / Theme::kDefaultBaseFontSize, 400, colors.dimText, false);
    detail->setObjectName("modelConclusionDetail");
    detail->setAlignment(Qt::AlignRight);
    right->addWidget(detail);
    layout->addLayout(right);
    // A copy, so that lowering the alpha leaves the dot and the verdict text opaque.
    QColor edge = colour;
    edge.setAlphaF(0.35f);
    // Has this plain widget paint the background and border of its style sheet.
    line->setAttribute(Qt::WA_StyledBackground, true);
    // Each row carries its own sheet because the edge colour follows its verdict. The name
    // selector keeps the border off the labels inside.
    line->setStyleSheet(QString("#modelConclusion { background: %1; border: 1px solid %2; border-radius: 8px; }")
                            .arg(colors.surfaceAlt.name(), edge.name(QColor::HexArgb)));
    column->addWidget(line);
    column->addSpacing(6);
  }
  return box;
}

}  // namespace orvane::weather
