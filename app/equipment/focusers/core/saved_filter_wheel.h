#pragma once

#include <optional>
#include <string>

namespace orvane::equipment {

// A filter wheel the user saved to reach again through an INDIGO server: the
// server's host and TCP port and, when one was chosen, the wheel's INDIGO
// device name.
struct SavedFilterWheel {
  std::string host;
  int port = 0;
  std::optional<std::string> deviceName;
};

}  // namespace orvane::equipment
