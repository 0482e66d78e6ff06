#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/calendar_date.h"
#include "base/date_time.h"
#include "common/sky/core/calendar_kind.h"
#include "common/widgets/cards/calendar_legend_entry.h"
#include "platform/core/listener_handle.h"

namespace orvane::common {

// One day's record of a data source (the Moon's figures, the night's dark
// minutes, the day's geomagnetic record, the forecast summary); each source
// derives its own.
struct CalendarDayData {
  virtual ~CalendarDayData() = default;
};

// A source's answer for a range: day key (base::CalendarDate::dayKey) to that day's
// record. Days without data are absent.
using CalendarRangeData = std::map<std::int64_t, std::shared_ptr<const CalendarDayData>>;

// The per-day data of one calendar kind other than the sky events: loading a
// range and drawing its cells, day details and legend. Used on the UI loop.
class CalendarDataSource {
 public:
  virtual ~CalendarDataSource() = default;

  virtual CalendarKind kind() const = 0;
  // The per-day data of the days from localStart to localEnd (display-zone
  // wall clocks); fails with an exception.
  virtual QCoro::Task<CalendarRangeData> loadRange(base::DateTime localStart, base::DateTime localEnd,
                                                   base::CalendarDate today, double latitude, double longitude) = 0;
  // Draws the mark under a cell's day number; `data` is null for a day
  // without data.
  virtual void paintCellMark(QPainter& painter, const QRectF& box, const CalendarDayData* data,
                             bool selected) const = 0;
  // The selected day's details, as a child of `parent`.
  virtual QWidget* buildDayDetails(QWidget* parent, const base::CalendarDate& day, const CalendarDayData* data,
                                   const base::CalendarDate& today, double latitude, double longitude) const = 0;
  virtual std::vector<CalendarLegendEntry> legendEntries(const QWidget* context) const = 0;
  virtual QString label(const QWidget* context) const = 0;
  virtual QIcon icon(const QColor& colour, int size) const = 0;
  virtual QString description(const QWidget* context) const = 0;
  // What the app-wide tables already hold for the range, at once; none when
  // no day of the range has a record. Only a source backed by such tables
  // (aurora) answers.
  virtual std::optional<CalendarRangeData> assembleFromTables(const base::CalendarDate& /*start*/,
                                                              const base::CalendarDate& /*end*/) const {
    return std::nullopt;
  }
  // Listens to changes of those tables; an empty handle for a source without
  // them.
  virtual platform::ListenerHandle listenToTables(std::function<void()> /*changed*/) const { return {}; }
};

}  // namespace orvane::common
