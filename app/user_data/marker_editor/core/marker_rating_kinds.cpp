/*
 * Turns a rating scale and a grade into label message keys and a palette step.
 */
#include "user_data/marker_editor/core/marker_rating_kinds.h"

namespace orvane::user_data {

std::string ratingShortLabelKey(const RatingKind& kind, int grade) {
  return "me_rating_" + std::string(kind.labelWord) + "_short_" + std::to_string(grade);
}

std::string ratingLongLabelKey(const RatingKind& kind, int grade) {
  return "me_rating_" + std::string(kind.labelWord) + "_long_" + std::to_string(grade);
}

int ratingColourStep(const RatingKind& kind, int grade) {
  // Grades 2 and 3 give step 2 on either kind of scale; grade 5 gives 1 where higher is better,
  // else 3.
  const int band = grade <= 1 ? 0 : grade <= 3 ? 1 : 2;
  if (kind.higherIsBetter) return band == 0 ? 0 : band == 1 ? 2 : 1;
  return band + 1;
}

}  // namespace orvane::user_data
