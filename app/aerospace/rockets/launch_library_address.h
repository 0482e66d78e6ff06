#pragma once

namespace orvane::aerospace {

// Preference key of the launch-library service's base address (the upcoming
// launch list and the Starlink launch groups read the same service), blank
// for the default.
inline constexpr const char* kLaunchLibraryBaseUrlKey = "rockets.launch_library_base_url";
inline constexpr const char* kDefaultLaunchLibraryBaseUrl = "https://ll.thespacedevs.com";

}  // namespace orvane::aerospace
