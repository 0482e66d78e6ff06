#pragma once

#include <optional>
#include <string>

namespace orvane::camera {

// What the Wi-Fi address sheet shows besides its text fields, for as long as
// it is shown. The sheet's form follows every change of it.
struct WifiAddressSheetState {
  // The confirm action runs: every control is disabled.
  bool busy = false;
  // The line under the form: the progress or the last error.
  std::optional<std::string> statusText;
  // The credentials fields are shown and used.
  bool needAuthentication = false;
  bool passwordVisible = false;

  bool operator==(const WifiAddressSheetState&) const = default;
};

// The address field's text when the sheet opens.
inline constexpr const char* kWifiAddressInitialText = "192.168.";

}  // namespace orvane::camera
