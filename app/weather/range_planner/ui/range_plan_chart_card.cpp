#include "weather/range_planner/ui/range_plan_chart_card.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/ui/theme.h"
#include "weather/range_planner/ui/range_hour_table.h"
#include "weather/range_planner/ui/range_hour_table_legend.h"
#include "weather/range_planner/ui/weather_range_view_toggle.h"

namespace orvane::weather {

using platform::ui::Theme;

RangePlanChartCard::RangePlanChartCard(RangePlanChartCardConfig config,
                                       std::shared_ptr<const RangePlanChartCardState> state, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), state_(std::move(state)) {
  setObjectName("rangePlanChartCard");
  const auto messages = common::appLocalizationsOf(parent ? parent : this);
  entries_ = rangeHourRowEntries(*state_, config_.series.size(), config_.overheadLoading, config_.overheadFailed,
                                 messages->message("weather_range_no_data"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  rebuild(parent ? parent->width() : 360);
}

void RangePlanChartCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The tables are laid out for the width they are given.
  if (event->size().width() != builtWidth_) rebuild(event->size().width());
}

void RangePlanChartCard::rebuild(int width) {
  builtWidth_ = width;
  QLayout* column = layout();
  while (QLayoutItem* item = column->takeAt(0)) {
    // Gone from view at once; deleted once the event that resized us is done.
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  auto* vbox = static_cast<QVBoxLayout*>(column);
  const bool overhead = config_.cloudView == RangeCloudView::overhead;
  const auto table = [&](bool upper) {
    return new RangeHourTable({.upper = upper,
                               .hours = config_.hours,
                               .series = config_.series,
                               .overhead = overhead,
                               .width = static_cast<double>(width),
                               .entries = entries_},
                              this);
  };
  RangeHourTable* upper = table(true);
  RangeHourTable* lower = table(false);
  // The two tables show the same hours, so they scroll sideways together.
  scrollSync_.attach(upper->hourScroll()->horizontalScrollBar(), lower->hourScroll()->horizontalScrollBar());
  vbox->addWidget(upper);
  vbox->addSpacing(8);
  vbox->addWidget(new WeatherRangeViewToggle(config_.cloudView, config_.onCloudViewChange, this));
  vbox->addSpacing(8);
  vbox->addWidget(lower);
  vbox->addSpacing(6);
  vbox->addWidget(buildRangeHourTableLegend(overhead, this));
  vbox->addSpacing(4);
  const auto messages = common::appLocalizationsOf(this);
  const double noteFactor = 11.5 / Theme::kDefaultBaseFontSize;
  auto* note = new common::ThemedText(
      QString::fromStdString(messages->message(overhead ? "weather_range_overhead_note" : "weather_range_total_note")),
      {.sizeFactor = noteFactor, .color = [](const platform::ui::ThemeColors& c) { return c.dimText; }}, this);
  note->setObjectName("rangeNote");
  vbox->addWidget(note);
  vbox->addStretch(1);
}

}  // namespace orvane::weather
