#pragma once

#include <optional>
#include <string>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/sky_names.h"

namespace orvane::planning {

// A deep-sky object's name in the user's language: its name-table text when it
// has a name key and that text is neither its id nor its designation, else its
// common name; none when it has neither.
std::optional<std::string> deepSkyLocalizedName(const std::optional<SkyNameLocale>& locale,
                                                const common::DeepSkyObject& object);

}  // namespace orvane::planning
