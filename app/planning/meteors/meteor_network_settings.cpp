/*
 * Hands out the process-wide network settings and joins the base address with a path.
 */
#include "planning/meteors/meteor_network_settings.h"

namespace orvane::planning {

MeteorNetworkSettings& meteorNetworkSettings() {
  static MeteorNetworkSettings settings;
  return settings;
}

// Trailing slashes of the base are dropped and none is added, so the path must bring its own
// leading slash.
std::string meteorNetworkUrl(const std::string& path) {
  std::string base = meteorNetworkSettings().baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

}  // namespace orvane::planning
