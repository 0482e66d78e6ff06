#include "user_data/ui/routes.h"

namespace orvane::user_data {

// The area has no pages yet.
void registerUserDataRoutes(platform::ui::RouteRegistry& /*registry*/) {}

}  // namespace orvane::user_data
