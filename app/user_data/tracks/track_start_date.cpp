/*
 * Gives a track's start as display text, with regions and tracks not placed in time ruled out
 * before the start, held in milliseconds since the epoch, is resolved.
 */
#include "user_data/tracks/track_start_date.h"

#include "common/format/date_formatters.h"
#include "user_data/tracks/core/track_timing.h"

namespace orvane::user_data {

std::optional<std::string> trackStartDateText(const common::FormatContext& format, const Track& track) {
  if (isRegionTrack(track) || trackLacksTimePlacement(track)) return std::nullopt;
  const auto start = resolveTrackStartTime(track);
  if (!start) return std::nullopt;
  return common::formatDisplayDate(format, base::DateTime::fromMillisecondsSinceEpoch(*start));
}

}  // namespace orvane::user_data
