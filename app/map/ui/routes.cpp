#include "map/ui/routes.h"

namespace orvane::map {

// The area has no pages yet.
void registerMapRoutes(platform::ui::RouteRegistry& /*registry*/) {}

}  // namespace orvane::map
