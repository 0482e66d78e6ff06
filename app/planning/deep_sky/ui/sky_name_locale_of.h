#pragma once

#include <optional>

#include "planning/deep_sky/core/sky_names.h"

class QObject;

namespace orvane::planning {

// The locale of the messages above `view`, as the sky-name table reads it;
// none when the view sits under no messages.
std::optional<SkyNameLocale> skyNameLocaleOf(const QObject* view);

}  // namespace orvane::planning
