#pragma once

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

namespace orvane::common::inline settings {

// Writes a pinned-overlay set ("ar_pinned_overlays" or
// "compass_pinned_overlays") to the application's preference store as a list
// of texts, replacing what was stored (an empty list stays stored, the key is
// not removed). Never fails: a failed write is logged and the next pin
// change writes the whole set again.
QCoro::Task<> storePinnedOverlays(std::string key, std::vector<std::string> overlayIds);

}  // namespace orvane::common::settings
