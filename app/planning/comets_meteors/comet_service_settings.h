#pragma once

#include <chrono>
#include <string>

namespace orvane::planning {

// Where the comet services answer (the observation service and the
// small-body database's query) and how long their requests may take.
// Settings of the process; tests point the addresses at a local server.
struct CometServiceSettings {
  std::string cobsBaseUrl = "https://cobs.si";
  std::string smallBodyQueryUrl = "https://ssd-api.jpl.nasa.gov/sbdb_query.api";
  std::chrono::milliseconds requestTimeout{12000};
};

// The process's settings, read anew for every request. UI thread only.
CometServiceSettings& cometServiceSettings();

}  // namespace orvane::planning
