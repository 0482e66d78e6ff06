// Fuzzes the readers of the elevation services' answers (Google elevation,
// OpenTopoData, IGN altimetry). Any bytes may come back from the network; a
// reader answers one entry per result or per point, or throws its own
// ElevationReplyError, and nothing else.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "map/overlays/services/core/elevation_replies.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  // The first byte chooses how many points an IGN answer must hold.
  const std::size_t points = size > 0 ? data[0] % 8 : 0;
  try {
    const orvane::map::PointElevations google = orvane::map::readGoogleStyleElevations(body, "Google elevation");
    if (google.empty()) orvane::fuzz::finding("an empty Google-style answer was read as an answer");
  } catch (const orvane::map::ElevationReplyError&) {
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("the Google-style reader threw: ") + error.what());
  }
  try {
    const orvane::map::PointElevations ign = orvane::map::readIgnElevations(body, points);
    if (ign.size() != points) orvane::fuzz::finding("an IGN answer of the wrong length was read");
    for (const auto& z : ign) {
      if (z && *z <= -10000) orvane::fuzz::finding("an IGN void value was read as an elevation");
    }
  } catch (const orvane::map::ElevationReplyError&) {
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("the IGN reader threw: ") + error.what());
  }
  return 0;
}
