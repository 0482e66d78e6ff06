#include "root/calendar_sources/sky_day_calendar_sources.h"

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

namespace orvane::root {
namespace {

using base::CalendarDate;
using planning::CalendarDayData;
using planning::CalendarKind;
using planning::CalendarLegendEntry;
using planning::CalendarRangeData;

CalendarDate calendarDateOf(const base::DateTime& local) { return {local.year(), local.month(), local.day()}; }

CalendarRangeData wrap(const weather::DayCardDataMap& days) {
  CalendarRangeData range;
  for (const auto& [key, data] : days) range.emplace(key, std::make_shared<SkyDayCalendarDay>(data));
  return range;
}

const weather::DayCardData* cardDataOf(const CalendarDayData* data) {
  const auto* day = dynamic_cast<const SkyDayCalendarDay*>(data);
  return day ? day->data.get() : nullptr;
}

// Paints a badge view centred at the top of the cell box.
void paintBadge(QPainter& painter, const QRectF& box, QWidget& badge) {
  badge.adjustSize();
  const QPointF at(box.center().x() - badge.width() / 2.0, box.top());
  painter.save();
  painter.translate(at);
  badge.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  painter.restore();
}

// Loads of a range started while a newer one of the same range runs are
// dropped when they end, so a late answer never replaces a fresher one.
class SupersededLoadError : public std::runtime_error {
 public:
  SupersededLoadError() : std::runtime_error("a newer load of the same days replaced this one") {}
};

std::string slotOf(const CalendarDate& first, const CalendarDate& last) {
  return first.isoText() + "/" + last.isoText();
}

class MoonCalendarSource : public planning::CalendarDataSource {
 public:
  CalendarKind kind() const override { return CalendarKind::moon; }

  QCoro::Task<CalendarRangeData> loadRange(base::DateTime localStart, base::DateTime localEnd, CalendarDate,
                                           double latitude, double longitude) override {
    const CalendarDate first = calendarDateOf(localStart);
    const CalendarDate last = calendarDateOf(localEnd);
    const std::string slot = slotOf(first, last);
    const auto generation = generations_->begin(slot);
    auto generations = generations_;
    const weather::DayCardDataMap days = co_await weather::loadMoonDays(first, last, latitude, longitude);
    if (!generations->isCurrent(slot, generation)) throw SupersededLoadError();
    co_return wrap(days);
  }

  void paintCellMark(QPainter& painter, const QRectF& box, const CalendarDayData* data, bool) const override {
    const auto* moon = dynamic_cast<const weather::MoonDayData*>(cardDataOf(data));
    if (moon == nullptr) return;
    weather::MoonDayBadge badge(*moon);
    paintBadge(painter, box, badge);
  }

  QWidget* buildDayDetails(QWidget* parent, const CalendarDate& day, const CalendarDayData* data, const CalendarDate&,
                           double latitude, double longitude) const override {
    return weather::buildMoonDayCard(day, cardDataOf(data), latitude, longitude, parent);
  }

  std::vector<CalendarLegendEntry> legendEntries(const QWidget* context) const override {
    return weather::moonLegendEntries(context);
  }
  QString label(const QWidget* context) const override { return common::viewMessage(context, "body_moon"); }
  QIcon icon(const QColor& colour, int size) const override {
    return platform::ui::materialQIcon("dark_mode", colour, size);
  }
  QString description(const QWidget*) const override { return {}; }

 private:
  std::shared_ptr<weather::DayCardLoadGenerations> generations_ = std::make_shared<weather::DayCardLoadGenerations>();
};

// The night cell: the moonless rating as stars over the core rating as dots.
class NightBadge : public QWidget {
 public:
  explicit NightBadge(const weather::NightDarknessData& night) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(weather::buildRatingMarks(
        weather::countThresholdsReached(night.moonlessMinutes, weather::kMoonlessThresholds),
        QColor::fromRgba(weather::kMoonlessRatingColour), true));
    column->addWidget(weather::buildRatingMarks(
        weather::countThresholdsReached(night.coreMinutes, weather::kCoreThresholds),
        QColor::fromRgba(weather::kCoreRatingColour), false));
  }
};

class NightCalendarSource : public planning::CalendarDataSource {
 public:
  CalendarKind kind() const override { return CalendarKind::night; }

  QCoro::Task<CalendarRangeData> loadRange(base::DateTime localStart, base::DateTime localEnd, CalendarDate,
                                           double latitude, double longitude) override {
    const weather::DayCardRangeRequest request{calendarDateOf(localStart), calendarDateOf(localEnd), latitude,
                                               longitude};
    const std::string slot = slotOf(request.firstDay, request.lastDay);
    const auto generation = generations_->begin(slot);
    auto generations = generations_;
    const weather::DayCardDataMap nights = co_await weather::loadNightDarkness(request);
    if (!generations->isCurrent(slot, generation)) throw SupersededLoadError();
    co_return wrap(nights);
  }

  void paintCellMark(QPainter& painter, const QRectF& box, const CalendarDayData* data, bool) const override {
    const auto* night = dynamic_cast<const weather::NightDarknessData*>(cardDataOf(data));
    if (night == nullptr) return;
    NightBadge badge(*night);
    paintBadge(painter, box, badge);
  }

  QWidget* buildDayDetails(QWidget* parent, const CalendarDate& day, const CalendarDayData* data, const CalendarDate&,
                           double latitude, double longitude) const override {
    return weather::buildNightDayCard(day, cardDataOf(data), latitude, longitude, parent);
  }

  std::vector<CalendarLegendEntry> legendEntries(const QWidget* context) const override {
    return weather::nightLegendEntries(context);
  }
  QString label(const QWidget* context) const override { return common::viewMessage(context, "calx_type_night"); }
  QIcon icon(const QColor& colour, int size) const override {
    return platform::ui::materialQIcon("nights_stay", colour, size);
  }
  QString description(const QWidget*) const override { return {}; }

 private:
  std::shared_ptr<weather::DayCardLoadGenerations> generations_ = std::make_shared<weather::DayCardLoadGenerations>();
};

}  // namespace

std::shared_ptr<planning::CalendarDataSource> makeMoonCalendarSource() { return std::make_shared<MoonCalendarSource>(); }

std::shared_ptr<planning::CalendarDataSource> makeNightCalendarSource() {
  return std::make_shared<NightCalendarSource>();
}

}  // namespace orvane::root
