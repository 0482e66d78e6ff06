#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "aerospace/rockets/ui/rocket_launch_detail_page.h"

namespace orvane::platform::ui {
class Route;
}

namespace orvane::aerospace {

// The hooks every detail page opened by its route gets: by default the
// launch list's visibility opening, auto-shoot page, trackable test and
// server parameter refresh; the import sheet and the server trajectory panel
// are filled where those are built.
RocketLaunchDetailHooks& rocketLaunchDetailHooks();

// The route of kRocketLaunchDetailRoute: {"launchId": id} finds the launch in
// the cached upcoming list; an id it no longer holds (or none) gives the
// page's not-listed text.
std::unique_ptr<platform::ui::Route> rocketLaunchDetailRoute(const nlohmann::json& arguments);

}  // namespace orvane::aerospace
