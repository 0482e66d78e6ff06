#pragma once

namespace orvane::platform::ui {

// Whether a theme or a bar is dark or light.
enum class Brightness { dark, light };

}  // namespace orvane::platform::ui
