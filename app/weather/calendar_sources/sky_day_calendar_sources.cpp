/*
 * Supplies the calendar's moon and night modes, which share one flow: load a range, paint a mark
 * in each cell, build a day's details. A load takes a generation for its date range before it
 * suspends and checks it on resuming, so of two overlapping loads of the same range only the newer
 * delivers. Results are wrapped as SkyDayCalendarDay; painting and details unwrap them through
 * cardDataOf, and painting then narrows them to its own kind. Cell marks are short-lived widgets
 * rendered into the calendar's painter, so painting has to stay on the UI thread.
 */
#include "weather/calendar_sources/sky_day_calendar_sources.h"

#include <QVBoxLayout>
#include <stdexcept>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/cards/core/night_darkness.h"
#include "weather/cards/day_card_loaders.h"
#include "weather/cards/ui/moon_day_card.h"
#include "weather/cards/ui/night_day_card.h"
#include "weather/cards/ui/sky_calendar_legends.h"

namespace orvane::weather {
namespace {

using base::CalendarDate;
using common::CalendarDayData;
using common::CalendarKind;
using common::CalendarLegendEntry;
using common::CalendarRangeData;

// Drops the time of day and converts no time zone: 5 March 23:30 becomes 5 March, so the argument
// must already be in local time.
CalendarDate calendarDateOf(const base::DateTime& local) { return {local.year(), local.month(), local.day()}; }

// The wrappers share ownership of the card data instead of copying it. A null entry is wrapped too
// and comes back as null from cardDataOf.
CalendarRangeData wrap(const DayCardDataMap& days) {
  CalendarRangeData range;
  for (const auto& [key, data] : days) range.emplace(key, std::make_shared<SkyDayCalendarDay>(data));
  return range;
}

// Null stands alike for no data, a record of another source and an empty wrapper, so callers need
// only one check.
const DayCardData* cardDataOf(const CalendarDayData* data) {
  const auto* day = dynamic_cast<const SkyDayCalendarDay*>(data);
  return day ? day->data.get() : nullptr;
}

// Paints a badge view centred at the top of the cell box.
void paintBadge(QPainter& painter, const QRectF& box, QWidget& badge) {
  // The badge has never been shown and so has no settled size; this must come before width() is
  // read below.
  badge.adjustSize();
  // For a box from x 100 to 140 and a badge 24 wide, the left edge lands at 120 - 12 = 108.
  const QPointF at(box.center().x() - badge.width() / 2.0, box.top());
  painter.save();
  painter.translate(at);
  // DrawChildren alone leaves out the badge's window background, which would otherwise cover what
  // the cell has already painted.
  badge.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  painter.restore();
}

// Loads of a range started while a newer one of the same range runs are
// dropped when they end, so a late answer never replaces a fresher one.
class SupersededLoadError : public std::runtime_error {
 public:
  SupersededLoadError() : std::runtime_error("a newer load of the same days replaced this one") {}
};

// Both ends are part of the key: two loads of March compete with each other, while a load of April
// leaves them alone.
std::string slotOf(const CalendarDate& first, const CalendarDate& last) {
  return first.isoText() + "/" + last.isoText();
}

class MoonCalendarSource : public common::CalendarDataSource {
 public:
  CalendarKind kind() const override { return CalendarKind::moon; }

  QCoro::Task<CalendarRangeData> loadRange(base::DateTime localStart, base::DateTime localEnd, CalendarDate,
                                           double latitude, double longitude) override {
    const CalendarDate first = calendarDateOf(localStart);
    const CalendarDate last = calendarDateOf(localEnd);
    const std::string slot = slotOf(first, last);
    // Taken before the first co_await, so generations follow the order in which loads were
    // started, not the order in which they finish.
    const auto generation = generations_->begin(slot);
    // This copy lives in the coroutine's frame, so the check after the wait works even if the
    // source has been destroyed meanwhile. Keep member access out of the code after co_await.
    auto generations = generations_;
    const DayCardDataMap days = co_await loadMoonDays(first, last, latitude, longitude);
    // Throws instead of returning an empty map, so a dropped load can't be mistaken for a range
    // without data.
    if (!generations->isCurrent(slot, generation)) throw SupersededLoadError();
    co_return wrap(days);
  }

  void paintCellMark(QPainter& painter, const QRectF& box, const CalendarDayData* data, bool) const override {
    const auto* moon = dynamic_cast<const MoonDayData*>(cardDataOf(data));
    if (moon == nullptr) return;
    MoonDayBadge badge(*moon);
    paintBadge(painter, box, badge);
  }

  QWidget* buildDayDetails(QWidget* parent, const CalendarDate& day, const CalendarDayData* data, const CalendarDate&,
                           double latitude, double longitude) const override {
    // A day without data still gets a card: the builder is called with null and has to cope with
    // it.
    return buildMoonDayCard(day, cardDataOf(data), latitude, longitude, parent);
  }

  std::vector<CalendarLegendEntry> legendEntries(const QWidget* context) const override {
    return moonLegendEntries(context);
  }
  QString label(const QWidget* context) const override { return common::viewMessage(context, "body_moon"); }
  QIcon icon(const QColor& colour, int size) const override {
    return platform::ui::materialQIcon("dark_mode", colour, size);
  }
  QString description(const QWidget*) const override { return {}; }

 private:
  std::shared_ptr<DayCardLoadGenerations> generations_ = std::make_shared<DayCardLoadGenerations>();
};

// The night cell: the moonless rating as stars over the core rating as dots.
class NightBadge : public QWidget {
 public:
  explicit NightBadge(const NightDarknessData& night) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // The minutes are turned into counts here, so the badge keeps no reference to the night's
    // data.
    column->addWidget(buildRatingMarks(
        countThresholdsReached(night.moonlessMinutes, kMoonlessThresholds),
        QColor::fromRgba(kMoonlessRatingColour), true));
    column->addWidget(buildRatingMarks(
        countThresholdsReached(night.coreMinutes, kCoreThresholds),
        QColor::fromRgba(kCoreRatingColour), false));
  }
};

class NightCalendarSource : public common::CalendarDataSource {
 public:
  CalendarKind kind() const override { return CalendarKind::night; }

  QCoro::Task<CalendarRangeData> loadRange(base::DateTime localStart, base::DateTime localEnd, CalendarDate,
                                           double latitude, double longitude) override {
    // One request feeds both the slot and the load, so the days guarded are the days computed.
    const DayCardRangeRequest request{calendarDateOf(localStart), calendarDateOf(localEnd), latitude,
                                               longitude};
    const std::string slot = slotOf(request.firstDay, request.lastDay);
    const auto generation = generations_->begin(slot);
    auto generations = generations_;
    const DayCardDataMap nights = co_await loadNightDarkness(request);
    if (!generations->isCurrent(slot, generation)) throw SupersededLoadError();
    co_return wrap(nights);
  }

  void paintCellMark(QPainter& painter, const QRectF& box, const CalendarDayData* data, bool) const override {
    const auto* night = dynamic_cast<const NightDarknessData*>(cardDataOf(data));
    if (night == nullptr) return;
    NightBadge badge(*night);
    paintBadge(painter, box, badge);
  }

  QWidget* buildDayDetails(QWidget* parent, const CalendarDate& day, const CalendarDayData* data, const CalendarDate&,
                           double latitude, double longitude) const override {
    // As with the moon card, null is passed on when the day has no usable record.
    return buildNightDayCard(day, cardDataOf(data), latitude, longitude, parent);
  }

  std::vector<CalendarLegendEntry> legendEntries(const QWidget* context) const override {
    return nightLegendEntries(context);
  }
  QString label(const QWidget* context) const override { return common::viewMessage(context, "calx_type_night"); }
  QIcon icon(const QColor& colour, int size) const override {
    return platform::ui::materialQIcon("nights_stay", colour, size);
  }
  QString description(const QWidget*) const override { return {}; }

 private:
  std::shared_ptr<DayCardLoadGenerations> generations_ = std::make_shared<DayCardLoadGenerations>();
};

}  // namespace

// Each source creates its own generations object, so a moon load and a night load of the same days
// do not cancel each other.
std::shared_ptr<common::CalendarDataSource> makeMoonCalendarSource() { return std::make_shared<MoonCalendarSource>(); }

std::shared_ptr<common::CalendarDataSource> makeNightCalendarSource() {
  return std::make_shared<NightCalendarSource>();
}

}  // namespace orvane::weather
