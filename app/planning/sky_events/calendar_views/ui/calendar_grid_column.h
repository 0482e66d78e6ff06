#pragma once

#include <QScrollArea>

#include "planning/sky_events/calendar_views/ui/calendar_event_presentation.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

class AstroCalendarState;
class CalendarPeriodStrip;
class CalendarGridPager;
class CalendarWeekdayHeader;

// The calendar view's grid column: the period strip, the weekday header, the
// paged grid of day cells, 6 of space and a thin divider, vertically
// scrollable. It follows the calendar state and calls its operations.
class CalendarGridColumn : public QScrollArea {
 public:
  CalendarGridColumn(AstroCalendarState& state, CalendarEventPresentation presentation, QWidget* parent = nullptr);
  ~CalendarGridColumn() override;

  CalendarPeriodStrip* strip() const { return strip_; }
  CalendarGridPager* pager() const { return pager_; }
  // Re-reads the state: new configurations for the strip and the pager.
  void refresh();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildPage(const base::DateTime& date);

  AstroCalendarState& state_;
  CalendarEventPresentation presentation_;
  CalendarPeriodStrip* strip_ = nullptr;
  CalendarWeekdayHeader* header_ = nullptr;
  CalendarGridPager* pager_ = nullptr;
  platform::ListenerHandle stateListener_;
};

// Opens the month and year picker sheet over `context`: a year wheel and a
// month wheel that move the calendar at once; the sheet stays until closed.
void openMonthYearPicker(AstroCalendarState& state, QWidget* context);

}  // namespace orvane::planning
