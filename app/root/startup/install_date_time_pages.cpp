#include "root/startup/install_date_time_pages.h"

#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/pages/ui/calendar_pages.h"

namespace orvane::root {

void installDateTimePagesPorts() {
  // The panel state holds no day cache yet, so the pages keep their own.
  home::dateTimePanelSections().calendarPages = [](home::DateTimePanelState& state, QWidget* parent) -> QWidget* {
    return new home::CalendarPages(state, nullptr, parent);
  };
}

}  // namespace orvane::root
