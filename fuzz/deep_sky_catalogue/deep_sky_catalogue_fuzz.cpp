// Fuzzes the deep-sky catalogue reader: the packaged catalogue is outside
// bytes to the reader. Reading either answers objects of the known type codes
// with finite positions, ending with the added objects, or throws
// DeepSkyCatalogueError; the naming rules then run on every object.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"
#include "planning/deep_sky/core/deep_sky_names.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace orvane::planning;
  using orvane::common::DeepSkyObject;
  try {
    const DeepSkyCatalogue catalogue = parseDeepSkyCatalogue(text, "fuzz");
    if (catalogue.objects.empty() || catalogue.objects.back().id != "Rho Ophiuchi") {
      orvane::fuzz::finding("the added objects are missing");
    }
    for (const DeepSkyObject& object : catalogue.objects) {
      if (!isDeepSkyTypeCode(object.type)) orvane::fuzz::finding("an object of an unknown type was kept");
      if (!std::isfinite(object.raDeg) || !std::isfinite(object.decDeg)) {
        orvane::fuzz::finding("an object with a position that is not finite");
      }
      if (deepSkyPlainTitle(object).empty() && !object.id.empty()) orvane::fuzz::finding("an empty title");
      for (const std::string& name : object.aliases) {
        normaliseDeepSkyName(name);
        compactDesignation(name);
      }
      deepSkyNameKey(object);
    }
  } catch (const DeepSkyCatalogueError&) {
  }
  return 0;
}
