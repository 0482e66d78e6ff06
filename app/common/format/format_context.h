#pragma once

#include <string>

namespace orvane::common::inline format {

// What the formatters read from the place a text is shown.
struct FormatContext {
  // The view's locale ("en_US", "zh_Hant_TW"); empty when the view has none,
  // which dates and numbers read as the platform's locale.
  std::string localeName;
  // The platform's always-use-24-hour-format setting for the view.
  bool alwaysUse24HourFormat = false;
};

}  // namespace orvane::common::format
