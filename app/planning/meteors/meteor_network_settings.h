#pragma once

#include <chrono>
#include <string>

namespace orvane::planning {

// The network-log source of every request to the meteor camera network.
inline constexpr char kMeteorNetworkLogSource[] = "meteors";

// Where the meteor camera network answers and how long its requests may
// take. Settings of the process; tests point the address at a local server.
struct MeteorNetworkSettings {
  // The host of the network's flux-plot folder; the file paths are fixed.
  std::string baseUrl = "https://globalmeteornetwork.org";
  std::chrono::milliseconds tallyTimeout{30000};
  // The host of the network's data store of single meteors.
  std::string dataStoreUrl = "https://explore.globalmeteornetwork.org";
  std::chrono::milliseconds dailyCountsTimeout{85000};
};

// The process's settings, read anew for every request. UI thread only.
MeteorNetworkSettings& meteorNetworkSettings();

// The full address of a path of the network's site.
std::string meteorNetworkUrl(const std::string& path);

}  // namespace orvane::planning
