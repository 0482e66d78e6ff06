#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::user_data {

// Edits of a track that the index has no operation for: each rewrites one
// field of the track's stored document, then reads the index again so that
// every view sees it. An unknown id, an unchanged value or an unreadable
// document changes nothing.

// The aircraft type code; none clears it, so the default size applies.
QCoro::Task<> setTrackAircraftType(std::string id, std::optional<std::string> code);
// The fill of a region track (ARGB); none goes back to the file's own style.
QCoro::Task<> setTrackRegionFill(std::string id, std::optional<std::int64_t> fillArgb);

}  // namespace orvane::user_data
