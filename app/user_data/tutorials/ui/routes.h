#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}

namespace orvane::user_data {

// "TutorialsPage": the maker's tutorials, from the home menu and the Help menu.
void registerTutorialRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::user_data
