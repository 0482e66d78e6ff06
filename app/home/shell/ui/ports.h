#pragma once

#include <QWidget>
#include <functional>

#include "common/state/core/port_registry.h"
#include "home/shell/ui/date_panel_view.h"

namespace orvane::home {

// The date-time panel that the home page's panel host holds. While the member
// is empty the host shows no panel and leaves the bottom of its pane free.
struct HomeDatePanelViewPort {
  // The panel, calling `callbacks` on its host, parented by the caller.
  std::function<DatePanelView*(DatePanelCallbacks callbacks, QWidget* parent)> buildDatePanel{};
};
inline common::Port<HomeDatePanelViewPort> homeDatePanelViewPort{"home/shell/ui/HomeDatePanelViewPort",
                                                                 common::PortNeed::optional};

}  // namespace orvane::home
