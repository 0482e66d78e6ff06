// Fuzzes the element-set text readers on any text. They may fail only with
// TleFormatError or std::out_of_range (a line too short for a column); every
// record read carries lines without carriage returns or trailing blanks, and
// propagating it either gives finite numbers or raises Sgp4Error (or
// std::out_of_range where an epoch field lies beyond every instant).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/sgp4_propagator.h"
#include "aerospace/satellites/core/tle_text.h"
#include "support/finding.h"

namespace {

using namespace orvane::aerospace;

void checkLine(const std::string& line) {
  if (line.empty() || line.find('\r') != std::string::npos || line.back() == ' ' || line.back() == '\t') {
    orvane::fuzz::finding("a record line that was not prepared");
  }
}

void checkRecord(const TleRecord& record) {
  checkLine(record.line1);
  checkLine(record.line2);
  Sgp4Record sgp4;
  initSgp4State(sgp4, record.elements);
  for (const double minutes : {0.0, 97.5, -1440.0, 20000.0}) {
    try {
      const PropagatedState state = propagateSgp4(sgp4, minutes);
      if (!std::isfinite(state.position.x) || !std::isfinite(state.position.y) || !std::isfinite(state.position.z) ||
          !std::isfinite(state.velocity.x) || !std::isfinite(state.velocity.y) || !std::isfinite(state.velocity.z)) {
        orvane::fuzz::finding("a propagation that succeeded with a non-finite state");
      }
    } catch (const Sgp4Error&) {
    }
  }
  SatelliteTracker tracker = initOrbitPropagator(record);
  // An epoch field beyond all instants is the one failure besides Sgp4Error.
  try {
    predictSatellitePasses(tracker, orvane::base::DateTime::utc(2024, 5, 2), {48.85, 2.35, 0}, {0});
    propagateOrNone(tracker, orvane::base::DateTime::utc(2024, 5, 2));
  } catch (const std::out_of_range&) {
  }
}

template <typename Read>
void readGuarded(Read read) {
  try {
    read();
  } catch (const TleFormatError&) {
  } catch (const std::out_of_range&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  readGuarded([&] { checkRecord(parseTle(text)); });
  readGuarded([&] {
    for (const TleRecord& record : parseTleList(text)) checkRecord(record);
  });
  readGuarded([&] {
    for (const CustomTle& custom : parseThreeLineTleBlocks(text)) {
      if (customTleToJson(custom).size() != 3) orvane::fuzz::finding("a custom set without its three members");
    }
  });
  readGuarded([&] { tleCatalogNumber(parseSingleThreeLineTle(text).tle); });
  return 0;
}
