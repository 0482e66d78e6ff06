/*
 * Turns a status word into a message key by scanning a small constant table from the top; the
 * match is exact and case-sensitive, so "Timeout" with a capital falls through the loop to the
 * general error key.
 */
#include "aerospace/corridors/core/corridor_status_keys.h"

#include <array>
#include <utility>

namespace orvane::aerospace {

std::string_view corridorStatusMessageKey(std::string_view status) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kKeys{{
      {"timeout", "aircraft_corridors_request_timeout"},
      {"pending", "aircraft_corridors_pending"},
      {"server_not_ready", "aircraft_corridors_server_not_ready"},
      {"location", "aircraft_corridors_location_missing"},
      {"no_data", "aircraft_corridors_choose_center"},
      {"monthly_limit", "aircraft_corridors_monthly_limit"},
      {"sign_in", "aircraft_corridors_request_sign_in"},
  }};
  for (const auto& [word, key] : kKeys) {
    if (word == status) return key;
  }
  return "aircraft_corridors_error";
}

}  // namespace orvane::aerospace
