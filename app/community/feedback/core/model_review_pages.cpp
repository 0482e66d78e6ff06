/*
 * Reads paged answers about submitted models, both for the review queue and for a user's own
 * submissions. Each path takes its list from itemsOf, where a missing "items" is an empty page but
 * a wrong type is an error, and reads entries with readModelSubmission. SubmissionPages keeps what
 * it gathers between addPage calls, and the offset one call returns is the offset to pass with the
 * next answer. A merged queue answer keeps the form of an answer, so it can be read into rows or
 * extended again.
 */
#include "community/feedback/core/model_review_pages.h"

#include <cmath>
#include <stdexcept>

namespace orvane::community {

namespace {

const nlohmann::json& itemsOf(const nlohmann::json& answer) {
  // Static because the function returns a reference, which must outlive the call.
  static const nlohmann::json kNone = nlohmann::json::array();
  if (!answer.is_object()) throw ModelSubmissionFormatError("model review answer: not a JSON object");
  const auto items = answer.find("items");
  if (items == answer.end()) return kNone;
  if (!items->is_array()) throw ModelSubmissionFormatError("model review answer: \"items\" is not a list");
  return *items;
}

std::int64_t truncatedOffset(const nlohmann::json& value) {
  const double number = value.get<double>();
  // The bound lies just below 2^53, where a double still holds whole numbers exactly, and far
  // inside the 64-bit range, so the cast below cannot overflow. 2.9 becomes 2.
  if (!std::isfinite(number) || std::fabs(number) > 9.0e15) {
    throw ModelSubmissionFormatError("model review answer: \"nextOffset\" is out of range");
  }
  return static_cast<std::int64_t>(std::trunc(number));
}

}  // namespace

std::vector<ModelReviewQueueRow> readReviewQueueRows(const nlohmann::json& answer) {
  std::vector<ModelReviewQueueRow> rows;
  for (const nlohmann::json& item : itemsOf(answer)) {
    // This throws for an item that is not an object, so the lookups below work on an object. A
    // null "authorName" or "marker" is an error as well; only an absent key leaves the default.
    ModelReviewQueueRow row{.submission = readModelSubmission(item)};
    if (const auto author = item.find("authorName"); author != item.end()) {
      if (!author->is_string()) throw ModelSubmissionFormatError("model review item: \"authorName\" is not a text");
      row.authorName = author->get<std::string>();
    }
    if (const auto marker = item.find("marker"); marker != item.end()) {
      if (!marker->is_object()) throw ModelSubmissionFormatError("model review item: \"marker\" is not an object");
      row.marker = *marker;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool answerHasMore(const nlohmann::json& answer) {
  if (!answer.is_object()) return false;
  const auto more = answer.find("hasMore");
  return more != answer.end() && more->is_boolean() && more->get<bool>();
}

// Stricter than addPage, which replaces a missing cursor with a fixed step.
std::int64_t answerNextOffset(const nlohmann::json& answer) {
  const auto next = answer.is_object() ? answer.find("nextOffset") : answer.end();
  if (!answer.is_object() || next == answer.end() || !next->is_number()) {
    throw ModelSubmissionFormatError("model review answer: \"nextOffset\" is missing or not a number");
  }
  return truncatedOffset(*next);
}

nlohmann::json appendReviewQueuePage(const nlohmann::json& current, const nlohmann::json& next) {
  // Starting from the newer page keeps its "hasMore" and "nextOffset", so the merged answer
  // continues from there; the older page contributes only its items.
  nlohmann::json merged = next;
  nlohmann::json items = itemsOf(current);
  for (const nlohmann::json& item : itemsOf(next)) items.push_back(item);
  merged["items"] = std::move(items);
  return merged;
}

std::optional<std::int64_t> SubmissionPages::addPage(std::int64_t offset, const nlohmann::json& answer) {
  // The whole page is read before submissions_ changes, so a malformed item leaves the gathered
  // list as it was.
  std::vector<ModelSubmission> page;
  for (const nlohmann::json& item : itemsOf(answer)) page.push_back(readModelSubmission(item));
  for (ModelSubmission& submission : page) {
    bool replaced = false;
    for (ModelSubmission& known : submissions_) {
      // New entries join submissions_ at once, so a marker id repeated within one page is also
      // replaced, the last one winning.
      if (known.markerId == submission.markerId) {
        known = submission;
        replaced = true;
        break;
      }
    }
    if (!replaced) submissions_.push_back(std::move(submission));
  }
  // On the last page the cursor is not looked at, so a bad "nextOffset" there does no harm.
  if (!answerHasMore(answer)) return std::nullopt;
  // Without a numeric "nextOffset", a page read from offset 40 is followed by offset 60.
  std::int64_t nextOffset = offset + kMissingCursorStep;
  if (const auto next = answer.find("nextOffset"); next != answer.end() && next->is_number()) {
    nextOffset = truncatedOffset(*next);
  }
  // The cursor must advance, or a caller following it would request the same page forever. The
  // page's items are already merged when this throws.
  if (nextOffset <= offset) throw std::runtime_error("Invalid submission cursor");
  return nextOffset;
}

std::optional<QueueMarkerPlace> readQueueMarkerPlace(const nlohmann::json& marker) {
  if (!marker.is_object()) return std::nullopt;
  const auto location = marker.find("location");
  if (location == marker.end() || !location->is_object()) return std::nullopt;
  const auto latitude = location->find("latitude");
  const auto longitude = location->find("longitude");
  if (latitude == location->end() || longitude == location->end() || !latitude->is_number() ||
      !longitude->is_number()) {
    return std::nullopt;
  }
  QueueMarkerPlace place{.latitude = latitude->get<double>(), .longitude = longitude->get<double>()};
  // The limits are inclusive: latitude 90 and longitude 180 are accepted.
  if (!std::isfinite(place.latitude) || !std::isfinite(place.longitude) || std::fabs(place.latitude) > 90 ||
      std::fabs(place.longitude) > 180) {
    return std::nullopt;
  }
  // The first of these keys that holds a string wins, so a numeric "objectId" is skipped in favour
  // of "markerId". With none, the place is still returned, with an empty id.
  for (const char* key : {"objectId", "markerId", "id"}) {
    if (const auto id = marker.find(key); id != marker.end() && id->is_string()) {
      place.markerId = id->get<std::string>();
      break;
    }
  }
  return place;
}

}  // namespace orvane::community
