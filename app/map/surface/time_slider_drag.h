#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::map {

// True while the date-time panel's time slider is being dragged; the panel
// sets it, the home map's sky layers listen. UI thread.
platform::ValueNotifier<bool>& timeSliderDragging();

}  // namespace orvane::map
