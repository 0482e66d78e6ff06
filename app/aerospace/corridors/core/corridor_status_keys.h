#pragma once

#include <string_view>

namespace orvane::aerospace {

// The message key of a corridor status word: "timeout", "pending",
// "server_not_ready", "location", "no_data", "monthly_limit" and "sign_in"
// have their own; every other word ("network", "unavailable", "schema",
// "large", "http_" and a status, ...) gives "aircraft_corridors_error".
std::string_view corridorStatusMessageKey(std::string_view status);

}  // namespace orvane::aerospace
