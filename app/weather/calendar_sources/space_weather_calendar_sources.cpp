/*
 * Supplies the calendar's geomagnetic and daily weather modes, each loading a range into a map by
 * day, marking cells and building a day's details. The geomagnetic source works on a
 * GeomagneticActivityStore it does not own: loadRange refreshes the store before reading days,
 * assembleFromTables builds the same records at once from what the store can answer, and
 * listenToTables registers for its changes. The weather source holds no state and awaits its cells
 * on every load. Both leave days without a record out of the map, and both hand the cell painters
 * null when a record is missing or of another kind.
 */
#include "weather/calendar_sources/space_weather_calendar_sources.h"

#include <set>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "weather/cards/kp_day_data.h"
#include "weather/cards/ui/kp_day_card.h"
#include "weather/cards/ui/sky_calendar_legends.h"
#include "weather/daily/daily_weather_source.h"
#include "weather/daily/ui/weather_day_views.h"
#include "weather/space_weather/ui/aurora_day_views.h"

namespace orvane::weather {
namespace {

using base::CalendarDate;
using common::CalendarDayData;
using common::CalendarKind;
using common::CalendarLegendEntry;
using common::CalendarRangeData;

// Carries the date over field by field with no time shift: the cell of 5 March gets the record of
// the UTC day 5 March, whatever the local offset.
SpaceWeatherDate utcDayOf(const CalendarDate& date) {
  return {static_cast<int>(date.year), date.month, date.day};
}

CalendarDate calendarDateOf(const base::DateTime& local) { return {local.year(), local.month(), local.day()}; }

class AuroraCalendarSource : public common::CalendarDataSource {
 public:
  explicit AuroraCalendarSource(GeomagneticActivityStore& store) : store_(store) {}

  CalendarKind kind() const override { return CalendarKind::aurora; }

  QCoro::Task<CalendarRangeData> loadRange(base::DateTime localStart, base::DateTime localEnd, CalendarDate today,
                                           double, double) override {
    const CalendarDate first = calendarDateOf(localStart);
    const CalendarDate last = calendarDateOf(localEnd);
    // Taken before the first wait so that the code after it does not go through this; the store
    // itself still has to outlive the load.
    GeomagneticActivityStore& store = store_;
    // Has to finish before loadKpDays so that the days are read from the refreshed store. If it
    // throws, the load ends with no day read.
    co_await store.refreshLiveActivity();
    const DayCardDataMap days = co_await loadKpDays(store, first, last, today);
    CalendarRangeData data;
    for (const auto& [key, day] : days) {
      const auto* kp = dynamic_cast<const KpDayData*>(day.get());
      // Skips entries of another kind and days without a record; the rest are copied, so the
      // result doesn't depend on the loaded map.
      if (kp && kp->record) data[key] = std::make_shared<AuroraCalendarDay>(*kp->record);
    }
    co_return data;
  }

  void paintCellMark(QPainter& painter, const QRectF& box, const CalendarDayData* data, bool) const override {
    const auto* aurora = dynamic_cast<const AuroraCalendarDay*>(data);
    paintAuroraCellMark(painter, box, aurora ? &aurora->day : nullptr);
  }

  QWidget* buildDayDetails(QWidget* parent, const CalendarDate& day, const CalendarDayData* data,
                           const CalendarDate&, double latitude, double longitude) const override {
    const auto* aurora = dynamic_cast<const AuroraCalendarDay*>(data);
    // The card always receives a KpDayData, with its record left unset when the day has none,
    // rather than a null pointer. The object lives only until this method returns, so the card
    // must copy whatever it needs later.
    KpDayData kp;
    if (aurora) kp.record = aurora->day;
    return buildKpDayCard(day, &kp, latitude, longitude, parent);
  }

  std::vector<CalendarLegendEntry> legendEntries(const QWidget* context) const override {
    return auroraLegendEntries(context);
  }

  QString label(const QWidget* context) const override { return common::viewMessage(context, "text_aurora"); }
  QIcon icon(const QColor& colour, int size) const override {
    return platform::ui::materialQIcon("bar_chart", colour, size);
  }
  QString description(const QWidget* context) const override {
    return common::viewMessage(context, "calx_type_aurora_desc");
  }

  std::optional<CalendarRangeData> assembleFromTables(const CalendarDate& start,
                                                      const CalendarDate& end) const override {
    CalendarRangeData data = assemble(start, end);
    // An empty result becomes nullopt, which lets the caller tell that the store had nothing for
    // the range.
    if (data.empty()) return std::nullopt;
    return data;
  }

  platform::ListenerHandle listenToTables(std::function<void()> changed) const override {
    // The callback goes straight to the store and the handle to the caller; this source keeps
    // neither.
    return store_.addListener(std::move(changed));
  }

 private:
  CalendarRangeData assemble(const CalendarDate& start, const CalendarDate& end) const {
    CalendarRangeData data;
    // Both ends are included: 30 March to 2 April visits four days, equal ends visit one, and a
    // start after the end gives an empty map.
    for (CalendarDate day = start; day <= end; day = day.addDays(1)) {
      if (auto record = store_.dayRecordFor(utcDayOf(day))) {
        data[day.dayKey()] = std::make_shared<AuroraCalendarDay>(std::move(*record));
      }
    }
    return data;
  }

  GeomagneticActivityStore& store_;
};

class WeatherCalendarSource : public common::CalendarDataSource {
 public:
  CalendarKind kind() const override { return CalendarKind::weather; }

  QCoro::Task<CalendarRangeData> loadRange(base::DateTime localStart, base::DateTime localEnd, CalendarDate today,
                                           double latitude, double longitude) override {
    // Converts before the date fields are read, since a UTC time can name a neighbouring day: at
    // UTC+2, 22:30 UTC on 5 March is already 6 March locally.
    const base::DateTime start = localStart.toLocal();
    const base::DateTime end = localEnd.toLocal();
    // Midnight at the start of today, built from the caller's date instead of the clock, so the
    // whole load works with one idea of today.
    const base::DateTime reference = base::DateTime::local(today.year, today.month, today.day);
    const DailyWeatherCells cells = co_await dailyWeatherCells(
        {static_cast<int>(start.year()), start.month(), start.day()},
        {static_cast<int>(end.year()), end.month(), end.day()}, reference, latitude, longitude);
    CalendarRangeData data;
    for (const auto& [key, record] : cells) {
      if (record) data[key] = std::make_shared<WeatherCalendarCell>(*record);
    }
    co_return data;
  }

  void paintCellMark(QPainter& painter, const QRectF& box, const CalendarDayData* data, bool) const override {
    const auto* weather = dynamic_cast<const WeatherCalendarCell*>(data);
    paintWeatherCellMark(painter, box, weather ? &weather->record : nullptr);
  }

  QWidget* buildDayDetails(QWidget* parent, const CalendarDate& day, const CalendarDayData* data,
                           const CalendarDate& today, double latitude, double longitude) const override {
    const auto* weather = dynamic_cast<const WeatherCalendarCell*>(data);
    // Filled from the dates and the place alone, so the hourly part has its input even when the
    // day has no record and null is passed beside it.
    const WeatherCalendarDetailConfig hourly{base::DateTime::local(day.year, day.month, day.day),
                                                      base::DateTime::local(today.year, today.month, today.day),
                                                      latitude, longitude};
    return buildWeatherDayDetails(parent, weather ? &weather->record : nullptr, hourly);
  }

  std::vector<CalendarLegendEntry> legendEntries(const QWidget* context) const override {
    return weatherLegendEntries(context);
  }

  QString label(const QWidget* context) const override { return common::viewMessage(context, "title_weather"); }
  QIcon icon(const QColor& colour, int size) const override {
    return platform::ui::materialQIcon("wb_cloudy", colour, size);
  }
  QString description(const QWidget* context) const override {
    return common::viewMessage(context, "calx_type_weather_desc");
  }
};

}  // namespace

// Shared ownership covers the source only: it keeps a plain reference, so the store must live
// longer than every copy of the returned pointer.
std::shared_ptr<common::CalendarDataSource> makeAuroraCalendarSource(GeomagneticActivityStore& store) {
  return std::make_shared<AuroraCalendarSource>(store);
}

std::shared_ptr<common::CalendarDataSource> makeWeatherCalendarSource() {
  return std::make_shared<WeatherCalendarSource>();
}

}  // namespace orvane::weather
