#pragma once

#include <optional>

#include "planning/comets_meteors/core/comet_entry.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The comet the sky views show, application-wide: the selected comet (none
// at start) and the comet-selection flag (false at start). The sky
// selection's key of a comet is "comet:" and its short name. UI thread only.
platform::ValueNotifier<std::optional<CometEntry>>& selectedComet();
platform::ValueNotifier<bool>& cometSelection();

}  // namespace orvane::planning
