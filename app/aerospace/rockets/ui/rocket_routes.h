#pragma once

namespace orvane::aerospace {

// The rocket launch pages, pushed with {"launchId": "<id>"}; the launch is
// looked up in the upcoming launch list.
inline constexpr const char* kRocketLaunchDetailRoute = "aerospace.rocket_launch_detail";
inline constexpr const char* kRocketVisibilityMapRoute = "aerospace.rocket_visibility_map";

}  // namespace orvane::aerospace
