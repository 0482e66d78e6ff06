#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::map {

// True while the rocket-launch view is open in the home side panel: the sky
// dome then stands on the map centre. UI thread.
platform::ValueNotifier<bool>& rocketLaunchViewOpen();

// True while a rocket launch is selected and shown on the home map; the
// aerospace area keeps it in step with its selection. UI thread.
platform::ValueNotifier<bool>& rocketLaunchShown();

}  // namespace orvane::map
