#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::common::inline settings {

// True when the operating system is OpenHarmony ("ohos"); never on the desktop.
bool isHarmonyOs();

// The application's font family: none (the platform's default) on
// OpenHarmony, otherwise "Nunito".
std::optional<std::string> appFontFamily();

// The name of the platform the host runs on, as shown to the user: "macOS".
std::string_view hostPlatformName();

}  // namespace orvane::common::settings
