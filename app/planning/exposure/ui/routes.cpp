/*
 * Registers four exposure tool pages under their route names, pairing each name with a function
 * that makes the page.
 */
#include "planning/exposure/ui/routes.h"

#include "planning/exposure/ui/focus_stack_page.h"
#include "planning/exposure/ui/hyperlapse_page.h"
#include "planning/exposure/ui/multi_day_sequence_page.h"
#include "planning/exposure/ui/nd_filter_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::planning {
namespace {

// Returns a factory, so a page is built each time the factory runs, not at registration. The name
// is captured by value because the factory outlives this call. The JSON argument is ignored: these
// pages take no parameters from the route.
platform::ui::RouteRegistry::Factory pageRoute(std::string name, QWidget* (*build)()) {
  return [name, build](const nlohmann::json&) -> std::unique_ptr<platform::ui::Route> {
    return std::make_unique<platform::ui::PageRoute>(build(), platform::ui::RouteSettings{.name = name});
  };
}

}  // namespace

QWidget* buildFocusStackToolPage() { return new FocusStackPage; }
QWidget* buildHyperlapseToolPage() { return new HyperlapsePage; }
QWidget* buildNdFilterToolPage() { return new NdFilterPage; }
QWidget* buildMultiDaySequenceToolPage() { return new MultiDaySequencePage; }

// The name is given twice, as the registry key and for the route's own settings; keep the two
// equal.
void registerExposureToolRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kFocusStackRoute, pageRoute(kFocusStackRoute, &buildFocusStackToolPage));
  registry.add(kHyperlapseRoute, pageRoute(kHyperlapseRoute, &buildHyperlapseToolPage));
  registry.add(kNdFilterRoute, pageRoute(kNdFilterRoute, &buildNdFilterToolPage));
  registry.add(kMultiDaySequenceRoute, pageRoute(kMultiDaySequenceRoute, &buildMultiDaySequenceToolPage));
}

}  // namespace orvane::planning
