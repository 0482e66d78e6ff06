#pragma once

#include <optional>

#include "platform/core/value_notifier.h"

namespace orvane::common::inline context {

// The distance in metres between the camera pin and the scene pin, or none
// while either pin has no point. The home shell keeps it current from start
// on; every view reads the same number. Created on first use; UI thread.
platform::ValueNotifier<std::optional<double>>& cameraSceneDistance();

}  // namespace orvane::common::context
