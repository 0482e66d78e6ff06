#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace orvane::community {

// The facts about the installed version that the push registration and the
// update availability request send: "updatePromptCode" and "updatePromptAt"
// (only when known), "updateMarket", "appVersion" and "appBuild" (an
// integer). Empty unless the build number is an integer above 0 and the
// version name is three dot-separated groups of decimal digits.
nlohmann::json updateIdentityFor(std::string_view market, std::string_view versionName,
                                 std::string_view buildNumber, std::optional<std::int64_t> promptCode,
                                 std::optional<std::int64_t> promptAt);

// A reply of "orvaneAppUpdateAvailable" that cannot be read: not status 200,
// or no JSON object with an object "result" ("Update availability
// unavailable."; the reason follows in brackets).
class UpdateAvailabilityError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the reply says the release is still available for this device
// ("available" is the boolean true).
bool readUpdateAvailability(int status, std::string_view body);

}  // namespace orvane::community
