/*
 * Makes the polar alignment page and ties it to its route name. The registered factory ignores its
 * JSON argument and wraps a newly built page in a PageRoute that carries the same name.
 */
#include "planning/photo_calculators/polar/ui/routes.h"

#include "planning/photo_calculators/polar/ui/polar_alignment_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::planning {

QWidget* buildPolarAlignmentToolPage() { return new PolarAlignmentPage; }

void registerPolarAlignmentRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kPolarAlignmentRoute, [](const nlohmann::json&) -> std::unique_ptr<platform::ui::Route> {
    return std::make_unique<platform::ui::PageRoute>(buildPolarAlignmentToolPage(),
                                                     platform::ui::RouteSettings{.name = kPolarAlignmentRoute});
  });
}

}  // namespace orvane::planning
