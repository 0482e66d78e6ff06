#include "root/startup/install_date_time_panel.h"

#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/date_time_panel.h"
#include "home/menu/ports.h"
#include "home/shell/ui/ports.h"
#include "user_data/views/ports.h"

namespace orvane::root {

void installDateTimePanelPorts() {
  home::homeDatePanelViewPort.fill({.buildDatePanel = [](home::DatePanelCallbacks callbacks, QWidget* parent) {
    return static_cast<home::DatePanelView*>(new home::DateTimePanel(std::move(callbacks), parent));
  }});
  // The feature locator opens the panel fully, with its slider row, before
  // it points at one of its controls.
  home::HomeMenuPort menu = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  menu.resetDateTimeSlider = [] {
    home::TimeSliderState& slider = home::TimeSliderState::instance();
    slider.setTimeSliderPosition(0);
    slider.setTimeScaleStep(0);
  };
  home::homeMenuPort.fill(std::move(menu));
  user_data::sectionPageTimeSliderPort.fill(
      {.setTimeScaleStep = [](double step) { home::TimeSliderState::instance().setTimeScaleStep(step); }});
}

}  // namespace orvane::root
