#pragma once

#include <chrono>
#include <string>

namespace orvane::planning {

// Where the comet services answer (the observation service, the Minor Planet
// Center's elements file and the small-body database's query; the paths are
// fixed) and how long an observation request may take. Settings of the
// process; tests point the addresses at a local server.
struct CometServiceSettings {
  std::string cobsBaseUrl = "https://cobs.si";
  std::string mpcBaseUrl = "https://www.minorplanetcenter.net";
  std::string smallBodyBaseUrl = "https://ssd-api.jpl.nasa.gov";
  std::chrono::milliseconds requestTimeout{12000};
};

// The process's settings, read anew for every request. UI thread only.
CometServiceSettings& cometServiceSettings();

}  // namespace orvane::planning
