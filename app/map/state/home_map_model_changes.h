#pragma once

#include "platform/core/listenable.h"

namespace orvane::map {

// Notifies once per turn for any write of a home-map item and for a change of
// the reported zoom: HomeMapController's notifier, for those that only listen.
platform::Listenable& homeMapModelChanges();

}  // namespace orvane::map
