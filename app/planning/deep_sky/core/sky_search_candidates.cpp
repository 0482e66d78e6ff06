/*
 * Filters the catalogue down to the objects the sky search samples, copying each match so that the
 * result does not refer back to the catalogue.
 */
#include "planning/deep_sky/core/sky_search_candidates.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace orvane::planning {
namespace {

constexpr double kFaintestMagnitude = 9.0;
constexpr std::array<std::string_view, 11> kSearchedTypes = {"G",  "OCl", "GCl",  "Cl+N", "PN", "HII",
                                                             "DrkN", "EmN", "Neb", "RfN",  "SNR"};

bool isSearchedType(std::string_view type) {
  return std::find(kSearchedTypes.begin(), kSearchedTypes.end(), type) != kSearchedTypes.end();
}

}  // namespace

std::vector<common::DeepSkyObject> skySearchDeepSkyCandidates(const DeepSkyCatalogue& catalogue) {
  std::vector<common::DeepSkyObject> candidates;
  for (const common::DeepSkyObject& object : catalogue.objects) {
    // The missing-magnitude test has to come first, since the comparison dereferences the
    // optional. Smaller magnitudes are brighter and the limit is inclusive: 9.0 stays, 9.1 is
    // dropped.
    if (!object.magnitude || *object.magnitude > kFaintestMagnitude) continue;
    if (isSearchedType(object.type)) candidates.push_back(object);
  }
  return candidates;
}

}  // namespace orvane::planning
