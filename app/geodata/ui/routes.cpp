#include "geodata/ui/routes.h"

namespace orvane::geodata {

// The area has no pages yet.
void registerGeodataRoutes(platform::ui::RouteRegistry& /*registry*/) {}

}  // namespace orvane::geodata
