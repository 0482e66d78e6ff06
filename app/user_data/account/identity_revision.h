#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::user_data {

// Raised by one after every provider sign-in and every unlink of an outside
// identity, so that views showing what is linked look again.
platform::ValueNotifier<int>& identityRevision();

// Raises identityRevision by one.
void raiseIdentityRevision();

}  // namespace orvane::user_data
