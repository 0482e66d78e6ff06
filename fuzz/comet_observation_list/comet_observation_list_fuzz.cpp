// Fuzzes the reading of the observation service's list (parseCometObservations):
// any text either reads as observations in date order with finite magnitudes,
// or fails with CometDataError naming its source; nothing else may escape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "planning/comets_meteors/core/comet_observation.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto observations = orvane::planning::parseCometObservations(text, "fuzz");
    for (std::size_t i = 0; i < observations.size(); ++i) {
      if (!std::isfinite(observations[i].magnitude)) orvane::fuzz::finding("a magnitude is not finite");
      if (i > 0 && observations[i].time < observations[i - 1].time) orvane::fuzz::finding("observations out of order");
    }
  } catch (const orvane::planning::CometDataError& error) {
    if (std::string(error.what()).rfind("fuzz: ", 0) != 0) orvane::fuzz::finding("the error does not name its source");
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseCometObservations threw another error: ") + error.what());
  }
  return 0;
}
