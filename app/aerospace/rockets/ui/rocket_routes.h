#pragma once

// The route names of the rocket launch pages. Both take {"launchId": "<id>"}
// and show the launch as the upcoming list's cache holds it.
namespace orvane::aerospace {

inline constexpr const char* kRocketLaunchDetailRoute = "aerospace.rocket_launch_detail";
inline constexpr const char* kRocketVisibilityMapRoute = "aerospace.rocket_visibility_map";

}  // namespace orvane::aerospace
