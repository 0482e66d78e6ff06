#pragma once

#include <optional>

#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The meteor panel's accumulate switch and its span, which the sky's meteor
// simulation reads on every frame: with the switch on, the view shows the
// meteors of the span at once as finished trails. One set per process, UI
// thread only; never stored.
struct MeteorAccumulationSettings {
  platform::ValueNotifier<bool> accumulate{false};
  // Hours of trails; none: the whole night.
  platform::ValueNotifier<std::optional<double>> hours{2.0};
};
MeteorAccumulationSettings& meteorAccumulationSettings();

}  // namespace orvane::planning
