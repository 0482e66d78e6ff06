// Fuzzes the reading of the model-review answers: the staff queue's rows and
// "Load More" merge, and the user's submission pages with their cursor. The
// failures allowed are ModelSubmissionFormatError for a malformed answer and
// "Invalid submission cursor"; every row keeps a marker object, and a next
// page always lies after the previous one.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "community/feedback/core/model_review_pages.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::community;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json answer = orvane::base::parseJsonOrDiscarded(text);
  if (answer.is_discarded()) return 0;
  try {
    for (const ModelReviewQueueRow& row : readReviewQueueRows(answer)) {
      if (!row.marker.is_object()) orvane::fuzz::finding("a marker that is not an object");
      (void)readQueueMarkerPlace(row.marker);
    }
    if (answerHasMore(answer)) (void)answerNextOffset(answer);
    (void)appendReviewQueuePage(answer, answer);
  } catch (const ModelSubmissionFormatError&) {
  }
  try {
    SubmissionPages pages;
    const auto next = pages.addPage(0, answer);
    if (next && *next <= 0) orvane::fuzz::finding("a next page that does not move on");
  } catch (const ModelSubmissionFormatError&) {
  } catch (const std::runtime_error& error) {
    if (std::string(error.what()) != "Invalid submission cursor") throw;
  }
  return 0;
}
