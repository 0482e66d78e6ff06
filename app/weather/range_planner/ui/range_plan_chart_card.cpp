/*
 * Lays out the hour card for one width and tells whether a card already on screen can stand in for
 * a new one. The constructor works out the row entries from the shared state, then rebuild()
 * creates the tables, view switch, legend and note; resizeEvent() runs rebuild() again when the
 * width changes. showsSame() sets a candidate config against the stored one, and the entries the
 * state would give now against those taken at construction. The stored entries are not refreshed
 * afterwards, so a newly arrived image reaches the screen through a new card.
 */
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
  // Read before entriesFor() runs, because that call passes noDataText_ into the entries.
  noDataText_ = common::appLocalizationsOf(parent ? parent : this)->message("weather_range_no_data");
  entries_ = entriesFor(config_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The parent's width is a first estimate, and 360 stands in without a parent. Once the layout
  // gives the card another width, resizeEvent() builds it again.
  rebuild(parent ? parent->width() : 360);
}

namespace {

// The values of an hour that the grids show.
bool sameShownHour(const std::optional<ForecastHour>& a, const std::optional<ForecastHour>& b) {
  // Two missing hours match; a missing hour against a present one does not.
  if (!a || !b) return !a && !b;
  return a->localTime.isAtSameMomentAs(b->localTime) && a->weatherCode == b->weatherCode &&
         a->sunAltitude == b->sunAltitude && a->moonAltitude == b->moonAltitude && a->cloudLow == b->cloudLow &&
         a->cloudMid == b->cloudMid && a->cloudHigh == b->cloudHigh && a->cloudTotal == b->cloudTotal &&
         a->temperature == b->temperature && a->dewPoint == b->dewPoint && a->windSpeed == b->windSpeed &&
         a->windGusts == b->windGusts && a->windDirection == b->windDirection &&
         a->precipitationProbability == b->precipitationProbability && a->precipitation == b->precipitation &&
         a->rain == b->rain && a->showers == b->showers && a->snowfall == b->snowfall &&
         a->freezingLevelHeight == b->freezingLevelHeight;
}

// The size test comes first so that index j is valid in both lists.
bool sameSeries(const ModelHourSeries& a, const ModelHourSeries& b) {
  if (a.model != b.model || a.overheadProfile != b.overheadProfile || a.hours.size() != b.hours.size()) return false;
  for (std::size_t j = 0; j < a.hours.size(); ++j) {
    if (!sameShownHour(a.hours[j], b.hours[j])) return false;
  }
  return true;
}

}  // namespace

// The result depends on what the state holds at the time of the call, so the same config can give
// different entries later.
std::vector<RangeHourRowEntry> RangePlanChartCard::entriesFor(const RangePlanChartCardConfig& config) const {
  return rangeHourRowEntries(*state_, config.series.size(), config.overheadLoading, config.overheadFailed, noDataText_);
}

bool RangePlanChartCard::showsSame(const RangePlanChartCardConfig& config) const {
  // The hour lists are compared by pointer, so a new list with equal values counts as different.
  // onCloudViewChange is not compared: a kept card goes on calling the callback it was built with.
  if (config.hours != config_.hours || config.cloudView != config_.cloudView ||
      config.overheadLoading != config_.overheadLoading || config.overheadFailed != config_.overheadFailed ||
      config.series.size() != config_.series.size()) {
    return false;
  }
  for (std::size_t i = 0; i < config.series.size(); ++i) {
    if (!sameSeries(config.series[i], config_.series[i])) return false;
  }
  // Taken from the state as it is now, while entries_ holds what this card drew; an image that has
  // changed since then makes the two differ.
  const std::vector<RangeHourRowEntry> entries = entriesFor(config);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const RangeHourRowEntry& a = entries[i];
    const RangeHourRowEntry& b = entries_[i];
    if (a.image != b.image || a.groundElevation != b.groundElevation || a.label != b.label) return false;
  }
  return true;
}

// A change of height alone leaves the tables in place, as does a resize to the width the
// constructor already used.
void RangePlanChartCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The tables are laid out for the width they are given.
  if (event->size().width() != builtWidth_) rebuild(event->size().width());
}

// The sideways offset is read before the old widgets are dropped. On the first call lowerBar_ is
// still null and the offset is 0.
void RangePlanChartCard::rebuild(int width) {
  builtWidth_ = width;
  // The grids keep their sideways offset when laid out for a new width.
  const int offset = lowerBar_ ? lowerBar_->value() : 0;
  QLayout* column = layout();
  while (QLayoutItem* item = column->takeAt(0)) {
    // Gone from view at once; deleted once the event that resized us is done.
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    // takeAt() hands the item over to the caller, and deleting it leaves its widget alone, hence
    // the separate deleteLater() above. Spacers have no widget and end here.
    delete item;
  }
  // The constructor installs a QVBoxLayout, which is what makes this cast valid.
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
  // One bar is enough to remember the offset, since both tables move together.
  lowerBar_ = lower->hourScroll()->horizontalScrollBar();
  if (offset > 0) {
    // The new grid's range is known once it is laid out.
    auto restore = std::make_shared<QMetaObject::Connection>();
    *restore = QObject::connect(lowerBar_, &QScrollBar::rangeChanged, lowerBar_, [bar = lowerBar_, offset, restore](int, int max) {
      // A range that is still empty would clamp the value to 0, so the handler waits for a real
      // one. setValue() also clamps at the top: an offset of 500 with a maximum of 320 ends at
      // 320.
      if (max <= 0) return;
      bar->setValue(offset);
      // Restores once; otherwise each later change of range would pull the grid back to the old
      // offset.
      QObject::disconnect(*restore);
    });
  }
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
  // Takes up spare height, so the parts above keep together at the top.
  vbox->addStretch(1);
}

}  // namespace orvane::weather
