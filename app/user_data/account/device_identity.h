#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The platform name sign-ins and login channels report for this application.
inline constexpr std::string_view kDevicePlatformName = "macos";

// The code of an installation id: the bytes in URL-safe Base64 ("-" and "_")
// without padding; 9 bytes give 12 characters.
std::string installationIdCode(const std::array<std::uint8_t, 9>& bytes);

// The installation id kept under "parse_installation_id"; when none (or an
// empty one) is stored, `prefix`, "-" and the code of 9 bytes from the
// system's cryptographically secure generator, stored for the next call.
// Never removed, not at sign-out either.
std::string installationId(const std::string& prefix);

// The device's display name made from a host name: trimmed, empty for
// "localhost" and "unknown" (any case), every run of white space one blank.
std::string displayNameFromHostName(std::string_view hostName);

// The display name of this computer, from its host name. This application
// has no device-information channel to ask first.
std::string displayName();

// The hardware id: always empty here, as only the mobile hosts' device
// channel knows one.
std::string hardwareId();

}  // namespace orvane::user_data
