/*
 * Turns a plan into the widgets of its section: a head with the verdict badge and two text lines,
 * then the hour card and the summary tiles. The small text functions map plan values to message
 * keys and look those up in the given messages. A call to buildRangePlanSection() makes a new
 * section, but the hour card of the previous build can move into it when showsSame() accepts the
 * new config. The function takes over that previous card and either adopts or deletes it, so the
 * caller should go on with the card reported through shownCard.
 */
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
#include "weather/range_planner/ui/weather_range_summary_grid.h"

namespace orvane::weather {
namespace {

using platform::ui::Theme;

QString q(const std::string& text) { return QString::fromStdString(text); }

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
  // Reached only by a value outside the enumerators, which gives an empty string.
  return {};
}

// Goes from the plan to its summary kind, from there to a message key, and from the key to the
// text in the user's language.
QString rangeSummaryText(const WeatherRangePlan& plan, const common::AppLocalizations& messages) {
  return q(messages.message(rangeSummaryKey(rangeSummary(plan))));
}

QWidget* buildVerdictBadge(Verdict verdict, QWidget* parent) {
  const auto messages = common::appLocalizationsOf(parent);
  const QColor colour = verdictColor(Theme::of(parent).colors(), verdict);
  auto* badge = new QLabel(q(verdictLabel(l10n::cards::Messages(*messages), verdict)), parent);
  badge->setObjectName("verdictBadge");
  QFont font = Theme::of(parent).font();
  // Scales 13 px with the theme's base size: at 1.2 times the default it is 15.6, rounded to 16.
  // The lower bound of 1 is there because QFont needs a pixel size above zero.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(13.0 * Theme::of(parent).baseFontSize() /
                                                              Theme::kDefaultBaseFontSize))));
  font.setWeight(QFont::ExtraBold);
  badge->setFont(font);
  badge->setAlignment(Qt::AlignCenter);
  // Fill and edge are copies, so the text keeps the opaque verdict colour.
  QColor fill = colour;
  fill.setAlphaF(0.16f);
  QColor edge = colour;
  edge.setAlphaF(0.5f);
  // The selector has to match the object name set above. HexArgb is needed for the two translucent
  // colours, as the plain name() leaves out the alpha.
  badge->setStyleSheet(QString("QLabel#verdictBadge { color: %1; background: %2; border: 1px solid %3;"
                               " border-radius: 9px; padding: 5px 10px; }")
                           .arg(colour.name(), fill.name(QColor::HexArgb), edge.name(QColor::HexArgb)));
  return badge;
}

QWidget* buildRangePlanSection(const WeatherRangePlan& plan, RangePlanSectionInputs inputs, QWidget* parent,
                               RangePlanChartCard** shownCard) {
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
  // The stretch gives the text lines all the width that the badge leaves.
  head->addLayout(lines, 1);
  column->addLayout(head);
  column->addSpacing(12);

  // Built before it is known whether a new card is needed, because showsSame() compares whole
  // configs. The series and the callback are moved out of inputs here and must not be read from it
  // afterwards.
  RangePlanChartCardConfig card{.hours = plan.hours,
                                .series = std::move(inputs.series),
                                .cloudView = inputs.cloudView,
                                .overheadLoading = inputs.overheadLoading,
                                .overheadFailed = inputs.overheadFailed,
                                .onCloudViewChange = std::move(inputs.onCloudViewChanged)};
  RangePlanChartCard* hourCard = inputs.previousCard;
  if (hourCard && hourCard->showsSame(card)) {
    // setParent() hides a widget, so the kept card has to be shown again.
    hourCard->setParent(section);
    hourCard->show();
  } else {
    // Also reached without a previous card, where deleting null does nothing. An old card is gone
    // after this, and the caller's pointer to it with it.
    delete hourCard;
    // The config is moved only now, after the comparison has read it.
    hourCard = new RangePlanChartCard(std::move(card), inputs.cardState, section);
  }
  if (shownCard) *shownCard = hourCard;
  column->addWidget(hourCard);
  column->addSpacing(12);
  // The tiles are made anew for each section; only the hour card is carried over.
  column->addWidget(new WeatherRangeSummaryGrid(plan, section));
  return section;
}

}  // namespace orvane::weather
