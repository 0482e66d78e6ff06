#pragma once

#include <string>

namespace orvane::platform::services {

// The operating system's name and version as the platform reports it
// ("Debian GNU/Linux 12 (bookworm)", "macOS Sonoma (14.4)"), without
// surrounding white space; empty when it cannot be read. Sent with the
// device details the application reports and by the capture-bridge client.
std::string operatingSystemVersionText();

}  // namespace orvane::platform::services
