#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// One entry of a track's action sheet: the value the sheet closes with, the
// message key of its label and its icon. `withValue` entries append the
// track's own value to the label ("Aircraft type: B738", "Length: 39.5 m").
struct TrackActionEntry {
  std::string value{};
  std::string labelKey{};
  std::string icon{};
  bool destructive = false;
  bool withValue = false;

  friend bool operator==(const TrackActionEntry&, const TrackActionEntry&) = default;
};

// The entries that apply to the track, in the sheet's order.
std::vector<TrackActionEntry> trackActionEntries(const Track& track);

// Whether the sheet offers the kind choice (every track but a region).
bool offersTrackKindChoice(const Track& track);

// The sheet value of a kind segment: "kind_" and the member name.
std::string trackKindActionValue(TrackKind kind);
// The kind a "kind_..." value names; none for any other value.
std::optional<TrackKind> trackKindOfActionValue(std::string_view value);

}  // namespace orvane::user_data
