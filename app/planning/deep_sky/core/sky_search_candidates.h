#pragma once

#include <vector>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/deep_sky_catalogue.h"

namespace orvane::planning {

// The deep-sky objects the sky search samples, in catalogue order: those with
// a magnitude of 9.0 or brighter whose type is a galaxy, a cluster or a
// nebula ("G", "OCl", "GCl", "Cl+N", "PN", "HII", "DrkN", "EmN", "Neb",
// "RfN", "SNR"). Objects without a magnitude are left out.
std::vector<common::DeepSkyObject> skySearchDeepSkyCandidates(const DeepSkyCatalogue& catalogue);

}  // namespace orvane::planning
