#pragma once

#include <optional>
#include <string>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/sky_names.h"

namespace orvane::planning {

// The caption under a catalogue result's title, parts two spaces apart: the
// type's display name, the constellation in the view's language (when the
// object has one), "mag " and the magnitude, and the major axis with the
// prime sign ("Galaxy  Andromeda  mag 3.4  178′").
std::string deepSkyRowSubtitle(const std::optional<SkyNameLocale>& locale, const common::DeepSkyObject& object);

}  // namespace orvane::planning
