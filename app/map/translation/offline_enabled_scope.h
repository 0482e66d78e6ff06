#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::map {

// The offline engine's on/off switch as the views below the root view see
// it (platform::ui::findScope): views that show translations follow it.
struct OfflineEnabledScope {
  platform::ValueNotifier<bool>* enabled = nullptr;
};

}  // namespace orvane::map
