// Fuzzes the star list reader: the packaged list is outside bytes to the
// reader. Reading either answers a list whose lines name its own stars, whose
// numbers are finite and whose outline rings lie on the sky, or throws
// SkyCatalogueError.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/overlays/sky_and_alignment/core/sky_catalogue_reader.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const orvane::map::SkyCatalogue catalogue = orvane::map::readSkyCatalogue(text, "fuzz");
    for (const auto& star : catalogue.stars) {
      if (!std::isfinite(star.rightAscension) || !std::isfinite(star.declination) || !std::isfinite(star.magnitude) ||
          !std::isfinite(star.colourIndex)) {
        orvane::fuzz::finding("a star with a number that is not finite");
      }
    }
    for (const auto& step : catalogue.milkyWay) {
      for (const auto& ring : step) {
        if (ring.size() < 3) orvane::fuzz::finding("an outline ring with fewer than three corners");
        for (const auto& [ra, dec] : ring) {
          if (!std::isfinite(ra) || !(std::abs(dec) <= 90)) orvane::fuzz::finding("an outline point off the sky");
        }
      }
    }
    for (const auto& segment : catalogue.segments) {
      for (const int index : segment) {
        if (index < 0 || static_cast<std::size_t>(index) >= catalogue.stars.size()) {
          orvane::fuzz::finding("a line names a star outside the list");
        }
      }
    }
  } catch (const orvane::map::SkyCatalogueError&) {
  }
  return 0;
}
