#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::common::inline context {

// True while the user drags the planning time along the date-time panel's
// strip and until 2 s after the drag ended. Layers that draw a time-dependent
// picture only while the time is being scrubbed listen to it.
platform::ValueNotifier<bool>& timeScrubbingActive();

}  // namespace orvane::common::context
