#include "root/startup/install_date_time_panel.h"

#include "home/date_time/ui/date_time_panel.h"
#include "home/shell/ui/ports.h"

namespace orvane::root {

void installDateTimePanelPorts() {
  home::homeDatePanelViewPort.fill({.buildDatePanel = [](home::DatePanelCallbacks callbacks, QWidget* parent) {
    return static_cast<home::DatePanelView*>(new home::DateTimePanel(std::move(callbacks), parent));
  }});
}

}  // namespace orvane::root
