#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <string_view>

#include "user_data/store/core/user_data_item.h"
#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// A stored track with the region model text it carries, if any.
struct StoredTrack {
  Track track{};
  std::optional<std::string> regionModel{};

  friend bool operator==(const StoredTrack&, const StoredTrack&) = default;
};

// The track of a compact track document (keys "s", "os", "oe", "t", "k", ...)
// stored under `sid`. None when the text does not decode to an object, when
// the recorded start or end is missing, or when a value has the wrong type
// ("s" no list, a text where a number belongs). Samples are read by
// decodeTrackSample; those it does not take are skipped.
std::optional<StoredTrack> decodeTrackDocument(std::string_view sid, std::string_view data);

// decodeTrackDocument of the item's document, decoded off the UI loop.
QCoro::Task<std::optional<StoredTrack>> trackFromItem(UserDataItem item);

}  // namespace orvane::user_data
