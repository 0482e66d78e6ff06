#pragma once

#include <QObject>
#include <optional>

#include "planning/deep_sky/core/sky_names.h"

namespace orvane::planning {

// The sky-name locale of the card messages provided above `view`; none when
// no messages are provided there.
std::optional<SkyNameLocale> skyNameLocaleOf(const QObject* view);

}  // namespace orvane::planning
