// Fuzzes the reading of the small-body answer and the shipped comet table
// (parseJplCometElements): any text either reads as a table whose records
// have a full name and finite elements, or fails with CometDataError naming
// its source; nothing else may escape. The same text is read as the Minor
// Planet Center's elements file (parseMpcCometElements), which never fails
// and keeps only records of that form. Each record's ephemeris is computed
// too, which must not crash on whatever orbit the text gives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "planning/comets_meteors/core/comet_orbital_elements.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "planning/comets_meteors/core/mpc_comet_elements.h"
#include "support/finding.h"

namespace {

void checkTable(const orvane::planning::CometElementsTable& table) {
  for (const auto& [key, elements] : table) {
    if (key.empty() || elements.fullName.empty()) orvane::fuzz::finding("a comet was stored without a name");
    const auto& o = elements.orbit;
    for (const double value : {o.perihelionTime, o.perihelionDistance, o.eccentricity, o.argumentOfPerihelion,
                               o.ascendingNode, o.inclination, elements.m1, elements.k1}) {
      if (!std::isfinite(value)) orvane::fuzz::finding("a comet was read with an element that is not finite");
    }
    orvane::planning::minorBodyEphemeris(elements, 2460000.5);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    checkTable(orvane::planning::parseMpcCometElements(text));
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseMpcCometElements threw: ") + error.what());
  }
  try {
    checkTable(orvane::planning::parseJplCometElements(text, "fuzz"));
  } catch (const orvane::planning::CometDataError& error) {
    if (std::string(error.what()).rfind("fuzz: ", 0) != 0) orvane::fuzz::finding("the error does not name its source");
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseJplCometElements threw another error: ") + error.what());
  }
  return 0;
}
