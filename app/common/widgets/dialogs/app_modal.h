#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/ui/page_route.h"

namespace orvane::common::inline widgets {

// The two see-through page kinds the home workspace lays out itself: a page
// shown alone over the workspace, and a page that takes the workspace's panel.
class WorkspaceOverlayRoute : public platform::ui::OverlayPageRoute {
 public:
  using OverlayPageRoute::OverlayPageRoute;
};
class WorkspacePanelRoute : public platform::ui::OverlayPageRoute {
 public:
  using OverlayPageRoute::OverlayPageRoute;
};

// The choices of showAppModal.
struct AppModalOptions {
  bool overlayPage = false;  // a see-through page shown alone over the workspace
  bool panelPage = false;    // a see-through page in the workspace's panel
  bool replace = false;      // replaces the current route (which completes with true)
};

// Pushes `page` (taking ownership), in the adaptive host, as a
// WorkspaceOverlayRoute, a WorkspacePanelRoute or a full page named
// `routeName`; on the root navigator when the layout is wide, where a panel
// page first pops back to the first route. Completes with the route's result.
// Throws std::logic_error when `context` has no navigator.
QCoro::Task<nlohmann::json> showAppModal(const QWidget* context, QWidget* page, std::string routeName,
                                         AppModalOptions options = {});

}  // namespace orvane::common::widgets
