#pragma once

#include <nlohmann/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "community/feedback/core/model_submission.h"

namespace orvane::community {

// One row of the staff review queue.
struct ModelReviewQueueRow {
  ModelSubmission submission;
  std::string authorName;
  nlohmann::json marker = nlohmann::json::object();
};

// The rows of a queue answer's "items" (none when absent). Throws
// ModelSubmissionFormatError for "items" that is not a list, an item that is
// not an object or does not read as a submission, or a non-text
// "authorName" / non-object "marker".
std::vector<ModelReviewQueueRow> readReviewQueueRows(const nlohmann::json& answer);

// Whether the answer's "hasMore" is the value true.
bool answerHasMore(const nlohmann::json& answer);

// The answer's "nextOffset" truncated to an integer. Throws
// ModelSubmissionFormatError when it is missing or not a number.
std::int64_t answerNextOffset(const nlohmann::json& answer);

// A copy of `next` whose "items" are those of `current` followed by those of
// `next` (no de-duplication). Throws ModelSubmissionFormatError when either
// "items" is present and not a list.
nlohmann::json appendReviewQueuePage(const nlohmann::json& current, const nlohmann::json& next);

// The user's own submissions gathered page by page: keyed by marker id, a
// later page replacing an earlier entry in its place.
class SubmissionPages {
 public:
  static constexpr int kPageSize = 100;
  static constexpr int kMissingCursorStep = 20;

  // Adds a page answer read from offset `offset`. Answers the offset of the
  // next page, or none when "hasMore" is not true. Throws
  // ModelSubmissionFormatError for a malformed item or "items", and
  // std::runtime_error "Invalid submission cursor" for a next offset that is
  // not greater than `offset`.
  std::optional<std::int64_t> addPage(std::int64_t offset, const nlohmann::json& answer);
  const std::vector<ModelSubmission>& submissions() const { return submissions_; }

 private:
  std::vector<ModelSubmission> submissions_;
};

// The latitude and longitude of a queue row's marker object
// ("location": {"latitude", "longitude"}), or none when they are not numbers.
struct QueueMarkerPlace {
  std::string markerId;
  double latitude = 0;
  double longitude = 0;
};
std::optional<QueueMarkerPlace> readQueueMarkerPlace(const nlohmann::json& marker);

}  // namespace orvane::community
