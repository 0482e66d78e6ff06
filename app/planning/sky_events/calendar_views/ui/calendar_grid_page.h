#pragma once

#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "base/calendar_date.h"
#include "planning/sky_events/calendar/calendar_data_source.h"
#include "planning/sky_events/calendar/core/calendar_kind.h"

namespace orvane::planning {

// Paints one event's icon `size` large centred in `box`.
using CellIconPainter = std::function<void(QPainter& painter, const QRectF& box, double size)>;

// What one page of the calendar grid shows: its cells' dates and states and
// the marks of the calendar kind in force.
struct CalendarGridPageModel {
  bool weekView = false;
  // The page's month (its first day) and its first cell.
  base::CalendarDate month;
  base::CalendarDate firstCell;
  base::CalendarDate selectedDay;
  base::CalendarDate today;
  std::set<std::int64_t> planDayKeys;
  CalendarKind kind = CalendarKind::events;
  // events: the icons of each day's events in list order, by day key.
  std::map<std::int64_t, std::vector<CellIconPainter>> eventIcons;
  // Other kinds: the page's data (none while unknown) and the kind's source.
  std::optional<CalendarRangeData> pageData;
  std::shared_ptr<CalendarDataSource> source;
  std::function<void(const base::CalendarDate&)> onPick;
};

// The day cells of one grid page: rows of seven dates with the day number and
// a mark of the kind under it; a click on a cell picks its date.
class CalendarGridPage : public QWidget {
 public:
  explicit CalendarGridPage(CalendarGridPageModel model, QWidget* parent = nullptr);

  const CalendarGridPageModel& model() const { return model_; }
  // The date of the cell in row r and column c.
  base::CalendarDate dateAt(int row, int column) const;
  // The cell under a point, if any.
  std::optional<base::CalendarDate> dateAtPoint(QPointF at) const;
  QRectF cellRect(int row, int column) const;
  // Cell height for this widget's text.
  double cellHeight() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void paintCell(QPainter& painter, const QRectF& cell, const base::CalendarDate& date);
  void paintNightMark(QPainter& painter, const QRectF& box, const CalendarDayData* data);
  // The mark of the kind's data source for the day (the day's data, or null).
  void paintSourceMark(QPainter& painter, const QRectF& mark, const base::CalendarDate& date, bool selected) const;

  CalendarGridPageModel model_;
};

}  // namespace orvane::planning
