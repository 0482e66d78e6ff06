#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "planning/comets_meteors/core/comet_entry.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {

// Where the shipped comet elements live (the small-body answer's form).
inline constexpr std::string_view kBuiltInCometsAsset = "packages/orvane_cards/assets/comets/jpl_sbdb_comets.json";

// The name the sky search lists a comet under: a numbered comet's
// designation at the start of the full name ("12P" of "12P/Pons-Brooks"),
// else the full name before " (" ("C/2023 A3").
std::string builtInCometShortName(std::string_view fullName);

// A comet of known elements as the lists take it: the short name above, the
// full name, the elements, H and K from M1 and K1; magnitudes and dates absent.
CometEntry cometEntryFromElements(const CometOrbitalElements& elements);

// One entry per record of the table, in row order, however many keys a
// record stands under; magnitudes and dates absent, H and K from M1 and K1.
std::vector<CometEntry> builtInCometEntries(const CometElementsTable& table);

}  // namespace orvane::planning
