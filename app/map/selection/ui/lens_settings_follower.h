#pragma once

#include "platform/core/listenable.h"

namespace orvane::map {

// The five lens and sensor settings the depth of field is computed from
// (focal length, focus distance, aperture, camera sensor, circle of
// confusion) as one listenable, made on first use: views that show a depth
// of field rebuild on any of them. UI thread.
platform::Listenable& lensSettingsChanges();

}  // namespace orvane::map
