/*
 * Turns a backend object into a ModelSubmission, strict about some keys and lenient about others.
 * A text or icon id of the wrong type throws an error naming the key, whereas a time that cannot
 * be read is simply left empty. Absent optional keys get defaults, and displayTime later chooses
 * among the three times by status.
 */
#include "community/feedback/core/model_submission.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace orvane::community {

namespace {

// Only an absent key gives none; a key holding null is a wrong type and throws.
std::optional<std::string> optionalText(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  if (!found->is_string()) throw ModelSubmissionFormatError(std::string("model submission: \"") + key + "\" is not a text");
  return found->get<std::string>();
}

std::optional<base::DateTime> timeAt(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? std::nullopt : readSubmissionTime(*found);
}

}  // namespace

std::optional<base::DateTime> ModelSubmission::displayTime() const {
  // A pending submission without a submission time shows none, even if it has a modification time.
  if (isPending()) return submittedAt;
  return reviewedAt ? reviewedAt : modifiedAt;
}

std::optional<base::DateTime> readSubmissionTime(const nlohmann::json& value) {
  // Points at the value itself or at its "iso" member, so both forms share the checks below
  // without a copy.
  const nlohmann::json* text = &value;
  if (value.is_object()) {
    const auto iso = value.find("iso");
    if (iso == value.end()) return std::nullopt;
    text = &*iso;
  }
  if (!text->is_string()) return std::nullopt;
  const auto parsed = base::DateTime::tryParse(text->get_ref<const std::string&>());
  if (!parsed) return std::nullopt;
  return parsed->toLocal();
}

ModelSubmission readModelSubmission(const nlohmann::json& object) {
  if (!object.is_object()) throw ModelSubmissionFormatError("model submission: not a JSON object");
  ModelSubmission submission;
  // The one required key; SubmissionPages matches entries by it. An empty text is accepted.
  const auto marker = object.find("markerId");
  if (marker == object.end() || !marker->is_string()) {
    throw ModelSubmissionFormatError("model submission: \"markerId\" is missing or not a text");
  }
  submission.markerId = marker->get<std::string>();
  submission.submissionId = optionalText(object, "submissionId").value_or("");
  submission.name = optionalText(object, "name").value_or("");
  // An object without a status counts as pending, so displayTime uses its submission time.
  submission.status = optionalText(object, "status").value_or("pending");
  if (const auto icon = object.find("iconID"); icon != object.end()) {
    if (!icon->is_number()) throw ModelSubmissionFormatError("model submission: \"iconID\" is not a number");
    const double value = icon->get<double>();
    // Tested before the cast, since converting a double outside the 64-bit range is undefined.
    // Fractions are cut off: 5.7 becomes 5.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15) {
      throw ModelSubmissionFormatError("model submission: \"iconID\" is out of range");
    }
    submission.iconId = static_cast<std::int64_t>(std::trunc(value));
  }
  submission.reason = optionalText(object, "reason").value_or("");
  submission.reasonCode = optionalText(object, "reasonCode");
  submission.reasonNote = optionalText(object, "reasonNote").value_or("");
  submission.submittedAt = timeAt(object, "submittedAt");
  submission.reviewedAt = timeAt(object, "reviewedAt");
  submission.modifiedAt = timeAt(object, "modifiedAt");
  // "updatedAt" also steps in when "modifiedAt" is present but unreadable.
  if (!submission.modifiedAt) submission.modifiedAt = timeAt(object, "updatedAt");
  return submission;
}

}  // namespace orvane::community
