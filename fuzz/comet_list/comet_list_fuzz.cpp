// Fuzzes the reading of the observation service's comet list (parseCometList):
// any text either reads as comets that pass the limit, gives none for an
// answer of another form, or fails with CometDataError naming its source;
// nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "planning/comets_meteors/core/comet_list.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const orvane::base::DateTime now = orvane::base::DateTime::utc(2026, 1, 1);
  try {
    const auto comets = orvane::planning::parseCometList(text, "fuzz", 12, now, nullptr);
    if (!comets) return 0;
    for (const orvane::planning::CometEntry& comet : *comets) {
      const bool bright = comet.currentMagnitude && *comet.currentMagnitude < 12;
      const bool peaking = comet.peakMagnitude && *comet.peakMagnitude < 12 && comet.peakDate;
      if (!bright && !peaking) orvane::fuzz::finding("a comet outside the limit was kept");
    }
  } catch (const orvane::planning::CometDataError& error) {
    if (std::string(error.what()).rfind("fuzz: ", 0) != 0) orvane::fuzz::finding("the error does not name its source");
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseCometList threw another error: ") + error.what());
  }
  return 0;
}
