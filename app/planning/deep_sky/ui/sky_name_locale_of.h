#pragma once

#include <optional>

#include "planning/deep_sky/core/sky_names.h"

class QObject;

namespace orvane::planning {

// The sky-name locale of the messages provided above the view; none without.
std::optional<SkyNameLocale> skyNameLocaleOf(const QObject* view);

}  // namespace orvane::planning
