#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/sky_names.h"

namespace orvane::planning {

// The names a deep-sky object's year-visibility card shows: the first kept
// name as its title, the others as its aliases.
struct DeepSkyCardNames {
  std::string title;
  std::vector<std::string> aliases;

  bool operator==(const DeepSkyCardNames&) const = default;
};

// The object's names in this order: its name-table text in the locale (split
// at "/"), its common name, its designation, its aliases as stored, its id.
// Each is trimmed; empty ones and ones equal to an earlier name once lower-
// cased and without spaces are left out.
DeepSkyCardNames deepSkyCardNames(const std::optional<SkyNameLocale>& locale, const common::DeepSkyObject& object);

}  // namespace orvane::planning
