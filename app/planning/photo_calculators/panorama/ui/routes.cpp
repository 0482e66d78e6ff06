/*
 * Connects the panorama calculator's route name to a function that builds its page.
 */
#include "planning/photo_calculators/panorama/ui/routes.h"

#include "planning/photo_calculators/panorama/ui/panorama_calculator_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::planning {

QWidget* buildPanoramaCalculatorToolPage() { return new PanoramaCalculatorPage; }

void registerPanoramaRoutes(platform::ui::RouteRegistry& registry) {
  // Each opening builds a fresh page; the route's JSON arguments are ignored, so the page starts
  // from the shared settings.
  registry.add(kPanoramaCalculatorRoute, [](const nlohmann::json&) -> std::unique_ptr<platform::ui::Route> {
    return std::make_unique<platform::ui::PageRoute>(
        buildPanoramaCalculatorToolPage(), platform::ui::RouteSettings{.name = kPanoramaCalculatorRoute});
  });
}

}  // namespace orvane::planning
