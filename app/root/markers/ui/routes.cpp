#include "root/markers/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "root/markers/ui/marker_bulk_edit_sheet.h"

namespace orvane::root {

void registerMarkerRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kMarkerBulkEditRoute, [](const nlohmann::json& arguments) {
    return std::make_unique<platform::ui::PageRoute>(new MarkerBulkEditSheet(bulkEditSidsFromArguments(arguments)));
  });
}

}  // namespace orvane::root
