#pragma once

#include <QImage>
#include <optional>

#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The shared Moon texture of the eclipse views: the packaged
// "images/moon.png" at a width of 256 pixels, loaded once per process.

// The texture, or none while it is not loaded. The first call starts the
// load; a failed load (logged) is not tried again during the process.
std::optional<QImage> moonTextureImage();

// Counts the texture's arrivals: views listen and repaint when it changes.
platform::ValueNotifier<int>& moonTextureRevision();

}  // namespace orvane::planning
