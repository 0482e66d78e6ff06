#pragma once

#include <string>
#include <vector>

#include "platform/core/value_notifier.h"

namespace orvane::home {

// What the paste feature found that it can place on the map (the texts it
// read as places or items), application-wide; empty at start and filled by
// the paste feature. UI thread.
platform::ValueNotifier<std::vector<std::string>>& pasteCandidates();

// Whether there is something to paste.
bool hasPasteCandidates();

}  // namespace orvane::home
