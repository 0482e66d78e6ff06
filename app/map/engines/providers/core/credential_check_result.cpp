/*
 * Converts a check outcome to its name and back through one table.
 */
#include "map/engines/providers/core/credential_check_result.h"

#include <array>

namespace orvane::map {
namespace {

// Indexed by enum value, so the order must follow the enumerators: slow is 4 and reads entry 4.
constexpr std::array<std::string_view, 5> kNames{"unknown", "working", "unreachable", "invalid", "slow"};

}  // namespace

std::string_view reachabilityName(CredentialReachability reachability) {
  return kNames[static_cast<std::size_t>(reachability)];
}

std::optional<CredentialReachability> reachabilityFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<CredentialReachability>(i);
  }
  return std::nullopt;
}

}  // namespace orvane::map
