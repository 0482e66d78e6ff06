#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "planning/deep_sky/core/deep_sky_catalogue.h"

namespace orvane::planning {

// The type codes the catalogue keeps (OpenNGC's own); records with any other
// code (single stars, duplicates, non-existent objects) are dropped at load.
inline constexpr std::array<std::string_view, 16> kDeepSkyTypeCodes = {
    "G",   "GPair", "GTrpl", "GGroup", "OCl", "GCl", "Cl+N", "PN",
    "HII", "DrkN",  "EmN",   "Neb",    "RfN", "SNR", "*Ass", "Nova"};

// Why the catalogue could not be read; the message names the source and the
// faulty item.
class DeepSkyCatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The records of the catalogue document {"objects": [...], "source"?,
// "license"?} with the app's added objects appended. Throws
// DeepSkyCatalogueError naming `source`; a partly read catalogue is never
// returned.
DeepSkyCatalogue parseDeepSkyCatalogue(std::string_view text, std::string_view source);

// Whether `type` is one of kDeepSkyTypeCodes.
bool isDeepSkyTypeCode(std::string_view type);

}  // namespace orvane::planning
