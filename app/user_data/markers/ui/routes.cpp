#include "user_data/markers/ui/routes.h"

#include <memory>

#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "user_data/markers/ui/marker_bulk_edit_sheet.h"

namespace orvane::user_data {

void registerMarkerRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kMarkerBulkEditRoute, [](const nlohmann::json& arguments) {
    return std::make_unique<platform::ui::PageRoute>(new MarkerBulkEditSheet(bulkEditSidsFromArguments(arguments)));
  });
}

}  // namespace orvane::user_data
