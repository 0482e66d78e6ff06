#pragma once

#include <QWidget>

#include "planning/sky_events/calendar/astro_calendar_state.h"
#include "planning/sky_events/calendar/ui/calendar_presentation.h"

namespace orvane::planning {

// The body of a legend sheet: for the events kind the categories' sample
// icons with their legend texts and the page's further rows (the plan
// marker), else the current data source's legend entries.
class CalendarLegendContent : public QWidget {
 public:
  // Texts are read in the language of `textContext` (the page that opens it).
  CalendarLegendContent(AstroCalendarState& state, const CalendarPresentation& presentation,
                        const QWidget* textContext, QWidget* parent = nullptr);
  QString title() const { return title_; }
  int rowCount() const { return rows_; }

 private:
  QString title_;
  int rows_ = 0;
};

// Opens the legend of the current kind in a modal sheet, at most 70 % of the
// window's height.
void openCalendarLegend(QWidget* context, AstroCalendarState& state, const CalendarPresentation& presentation);

}  // namespace orvane::planning
