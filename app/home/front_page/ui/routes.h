#pragma once

namespace orvane::platform::ui {
class RouteRegistry;
}  // namespace orvane::platform::ui

namespace orvane::home {

// The front page, and the page of one tool card (arguments {"id": card id}).
inline constexpr const char* kFrontPageRoute = "root.front_page";
inline constexpr const char* kToolCardRoute = "root.tool_card";

// Registers the front page's pages. The tool-card route throws
// std::invalid_argument for an id that is no visible catalogue card.
void registerFrontPageRoutes(platform::ui::RouteRegistry& registry);

}  // namespace orvane::home
