// Fuzzes the reading of the backend's answer to the home search's query for
// shared markers by name (searchOnlineMarkersByName) from a server on
// 127.0.0.1 that answers with the input: its first byte picks the HTTP status
// (200 + byte), the rest is the body. The search never throws; it answers
// markers only from a 200 answer, each with a place on the globe.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "common/markers/online_marker.h"
#include "home/search/markers/home_marker_search.h"
#include "support/finding.h"
#include "support/local_http_responder.h"
#include "support/qt_fuzz_environment.h"

using orvane::fuzz::finding;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  orvane::fuzz::serveTheBackend();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto reply = orvane::fuzz::serveInput(data, size);
  if (!reply) return 0;

  std::vector<orvane::common::OnlineMarker> markers;
  try {
    markers = orvane::fuzz::runTask(orvane::home::searchOnlineMarkersByName("  quokka "));
  } catch (const std::exception& error) {
    finding(std::string("the search threw: ") + error.what());
  }
  if (!markers.empty() && reply->status != 200) {
    finding("markers from a reply with status " + std::to_string(reply->status));
  }
  for (const auto& marker : markers) {
    if (!(std::abs(marker.latitude) <= 90 && std::abs(marker.longitude) <= 180)) finding("a marker off the globe");
  }
  return 0;
}
