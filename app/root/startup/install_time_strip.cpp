#include "root/startup/install_time_strip.h"

#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/readouts/ui/position_section_view.h"
#include "home/date_time/strip/ui/time_strip_view.h"

namespace orvane::root {

void installTimeStripSections() {
  home::DateTimePanelSections& sections = home::dateTimePanelSections();
  sections.sliderRow = [](home::DateTimePanelState& state, QWidget* parent) -> QWidget* {
    return new home::TimeStripView(state, parent);
  };
  sections.positionReadouts = [](home::DateTimePanelState& state, QWidget* parent) -> QWidget* {
    return new home::PositionSectionView(state, parent);
  };
}

}  // namespace orvane::root
