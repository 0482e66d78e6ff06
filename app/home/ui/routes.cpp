#include "home/ui/routes.h"

namespace orvane::home {

// The area has no pages yet.
void registerHomeRoutes(platform::ui::RouteRegistry& /*registry*/) {}

}  // namespace orvane::home
