#pragma once

#include <optional>

#include "user_data/marker_editor/core/marker_rating_kinds.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::user_data {

// The record's integer rating of a scale.
int& markerRating(MarkerRecord& record, const RatingKind& kind);

// The grade shown for a scale: its rating when the explicit ratings hold its
// key or its legacy key, else none (not set).
std::optional<int> shownRatingGrade(const MarkerRecord& record, const RatingKind& kind);

// Applies a choice of the ratings section: the record uses the explicit form;
// the scale's legacy traces go (the legacy key from the explicit ratings and
// the extra map, its entry of an older "ratings" list turned null); a grade
// is written and its key marked explicit, none takes the key out. A cleared
// scale's rating also becomes 0, so that the cleared state survives a save
// (the JSON form writes every rating other than 0 under its legacy key).
void applyRatingChoice(MarkerRecord& record, const RatingKind& kind, std::optional<int> grade);

}  // namespace orvane::user_data
