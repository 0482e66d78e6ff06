#include "common/widgets/dialogs/route_stack_tracker.h"

#include <algorithm>

#include "platform/services/crash_reporter.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/page_route.h"
#include "platform/ui/side_panel_route.h"

namespace orvane::common::inline widgets {

using platform::ui::NavigationEvent;
using platform::ui::Route;

RouteStackTracker::RouteStackTracker(platform::ui::Navigator& navigator)
    : observer_(navigator.addObserver([this](const NavigationEvent& event) { onEvent(event); })) {}

std::string RouteStackTracker::labelOf(const Route* route) {
  if (route == nullptr) return "<route>";
  if (!route->name().empty()) return route->name();
  if (dynamic_cast<const platform::ui::BottomSheetRoute*>(route) != nullptr) return "<sheet>";
  if (dynamic_cast<const platform::ui::DialogRoute*>(route) != nullptr) return "<dialog>";
  if (dynamic_cast<const platform::ui::PageRoute*>(route) != nullptr ||
      dynamic_cast<const platform::ui::SidePanelRoute*>(route) != nullptr ||
      dynamic_cast<const platform::ui::OverlayPageRoute*>(route) != nullptr) {
    return "<page>";
  }
  return "<route>";
}

void RouteStackTracker::onEvent(const NavigationEvent& event) {
  switch (event.kind) {
    case NavigationEvent::Kind::push:
      ++depth_;
      record("push", event.route);
      break;
    case NavigationEvent::Kind::pop:
      depth_ = std::max(depth_ - 1, 0);
      record("pop", event.previous != nullptr ? event.previous : event.route);
      break;
    case NavigationEvent::Kind::remove:
      depth_ = std::max(depth_ - 1, 0);
      record("remove", event.previous != nullptr ? event.previous : event.route);
      break;
    case NavigationEvent::Kind::replace:
      record("replace", event.route);
      break;
  }
}

void RouteStackTracker::record(const char* event, const Route* route) {
  if (!platform::services::isCrashReportingReady()) return;
  const std::string label = labelOf(route);
  platform::services::CrashReporter& reporter = platform::services::crashReporter();
  reporter.setCustomKey("current_route", label);
  reporter.setCustomKey("route_depth", std::to_string(depth_));
  reporter.log("route " + std::string(event) + ": " + label + " (depth " + std::to_string(depth_) + ")");
}

}  // namespace orvane::common::widgets
