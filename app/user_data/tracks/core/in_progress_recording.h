#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// The running recording as it is stored after each kept sample: an object
// with "activity" (the activity's member name), "started" (ISO-8601 UTC with
// milliseconds, and microseconds when they are not zero) and "samples" (the
// stored form of each sample), in this order.
std::string encodeInProgressRecording(std::string_view activityName, const base::DateTime& startedAt,
                                      const std::vector<KmlPoint>& samples);

// A stored record as read back. Reading is lenient: what is missing or
// unreadable is left empty, and the caller decides what it needs.
struct InProgressRecordingText {
  std::optional<std::string> activityName{};
  std::optional<base::DateTime> startedAt{};  // none: absent or not an ISO-8601 date-time
  std::size_t entryCount = 0;                 // entries of "samples", readable or not
  std::vector<KmlPoint> samples{};            // the entries with a numeric "lat" and "lon"
};

// None when the text is no JSON object.
std::optional<InProgressRecordingText> decodeInProgressRecording(std::string_view text);

}  // namespace orvane::user_data
