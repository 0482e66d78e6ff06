// Fuzzes the reading of the mount scale texts the user types in the
// single-star alignment (parseMountReading, mountInputError). Neither may
// throw; a reading is finite; the input check agrees with the reading: no
// message for an empty text, a number message only when a text does not read,
// and a range message only for a reading outside its scale.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "planning/photo_calculators/polar/core/single_star_flow.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::fuzz::finding;
  using namespace orvane::planning;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first line is the azimuth text, the rest the altitude text.
  const std::size_t split = bytes.find('\n');
  const std::string azimuth = bytes.substr(0, split);
  const std::string altitude = split == std::string::npos ? std::string() : bytes.substr(split + 1);

  const std::optional<double> az = parseMountReading(azimuth);
  const std::optional<double> alt = parseMountReading(altitude);
  if ((az && !std::isfinite(*az)) || (alt && !std::isfinite(*alt))) finding("a reading that is not finite");

  const MountInputError error = mountInputError(azimuth, altitude);
  const bool bothRead = az && alt;
  if (error == MountInputError::notANumber && bothRead) finding("a number message for two readings");
  if (error == MountInputError::altitudeRange && !(bothRead && (*alt < -90 || *alt > 90))) {
    finding("an altitude message for an altitude in range");
  }
  if (error == MountInputError::azimuthRange && !(bothRead && (*az < 0 || *az > 360))) {
    finding("an azimuth message for an azimuth in range");
  }
  if (error == MountInputError::none && bothRead &&
      canCalculateCorrection(true, alt, az) != true) {
    finding("no message but the result stays closed");
  }
  return 0;
}
