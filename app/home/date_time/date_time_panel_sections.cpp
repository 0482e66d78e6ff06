/*
 * Holds the process-wide section factories, created empty on the first call.
 */
#include "home/date_time/date_time_panel_sections.h"

namespace orvane::home {

DateTimePanelSections& dateTimePanelSections() {
  static DateTimePanelSections sections;
  return sections;
}

}  // namespace orvane::home
