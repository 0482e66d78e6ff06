/*
 * Reads and writes a marker's rating grades, with ratingOf as the single place that ties a rating
 * kind to its record field. A stored 0 does not tell the lowest grade from no rating, so
 * explicitRatings holds the keys of those that were set. applyRatingChoice also clears the older
 * forms of the same rating.
 */
#include "user_data/marker_editor/marker_rating_choice.h"

#include <algorithm>
#include <string>

namespace orvane::user_data {

namespace {

// A template so that a const record gives a const reference and an editable one a reference to
// write through.
template <class Record>
auto& ratingOf(Record& record, const RatingKind& kind) {
  switch (kind.scale) {
    case RatingScale::scenic:
      return record.scenic;
    case RatingScale::photographic:
      return record.photographic;
    case RatingScale::road:
      return record.roadDifficulty;
    case RatingScale::trail:
      return record.trailDifficulty;
    case RatingScale::protection:
      return record.protection;
    case RatingScale::permit:
      break;
  }
  return record.permit;
}

}  // namespace

int& markerRating(MarkerRecord& record, const RatingKind& kind) { return ratingOf(record, kind); }

std::optional<int> shownRatingGrade(const MarkerRecord& record, const RatingKind& kind) {
  const auto& names = record.explicitRatings;
  if (!names.contains(std::string(kind.key)) && !names.contains(std::string(kind.legacyKey))) return std::nullopt;
  // Stored numbers outside the range are shown as the nearest grade; the record itself is not
  // corrected.
  return std::clamp(ratingOf(record, kind), 0, kRatingGrades - 1);
}

void applyRatingChoice(MarkerRecord& record, const RatingKind& kind, std::optional<int> grade) {
  record.ratingsExplicit = true;
  const std::string legacyKey(kind.legacyKey);
  record.explicitRatings.erase(legacyKey);
  if (record.extra.is_object()) record.extra.erase(legacyKey);
  // Positions count from 1, list entries from 0.
  const std::size_t index = static_cast<std::size_t>(kind.position() - 1);
  if (record.extra.is_object()) {
    const auto list = record.extra.find("ratings");
    if (list != record.extra.end() && list->is_array() && list->size() > index) {
      nlohmann::ordered_json copy = *list;
      // Set to null and not erased, so later ratings keep their places: [2, 4, 1] at position 2
      // becomes [2, null, 1].
      copy[index] = nullptr;
      *list = std::move(copy);
    }
  }
  const std::string key(kind.key);
  if (!grade) {
    // Without the key, shownRatingGrade answers none for the 0 stored below.
    record.explicitRatings.erase(key);
    markerRating(record, kind) = 0;
    return;
  }
  markerRating(record, kind) = std::clamp(*grade, 0, kRatingGrades - 1);
  record.explicitRatings.insert(key);
}

}  // namespace orvane::user_data
