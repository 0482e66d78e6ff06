#include "root/startup/install_date_time_pages.h"

#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/pages/ui/calendar_pages.h"

namespace orvane::root {

void installDateTimePagesPorts() {
  home::dateTimePanelSections().calendarPages = [](home::DateTimePanelState& state, QWidget* parent) -> QWidget* {
    return new home::CalendarPages(state, &state.dayCache, parent);
  };
}

}  // namespace orvane::root
