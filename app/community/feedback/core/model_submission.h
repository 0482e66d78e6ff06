#pragma once

#include <nlohmann/json_fwd.hpp>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/date_time.h"

namespace orvane::community {

// A submission object of the backend that cannot be read: a required key is
// missing or a key holds a value of the wrong type. The message names the key.
class ModelSubmissionFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One 3D model a user submitted for a map marker, as the backend reports it.
struct ModelSubmission {
  std::string markerId;
  std::string submissionId;
  std::string name;
  // "pending", "approved", "rejected", "changes_requested" or any other text, kept.
  std::string status = "pending";
  std::optional<std::int64_t> iconId;
  std::string reason;
  std::optional<std::string> reasonCode;
  std::string reasonNote;
  std::optional<base::DateTime> submittedAt;
  std::optional<base::DateTime> reviewedAt;
  std::optional<base::DateTime> modifiedAt;

  bool isPending() const { return status == "pending"; }
  bool isRejected() const { return status == "rejected"; }
  // The submission time while pending; else the review time, or the
  // modification time when there is no review time.
  std::optional<base::DateTime> displayTime() const;
  // The shown time is a modification time.
  bool showsModifiedTime() const { return !isPending() && !reviewedAt && modifiedAt; }
};

// A time of a submission object: a date object's "iso" member or an
// ISO-8601 text, in local time; none for anything else.
std::optional<base::DateTime> readSubmissionTime(const nlohmann::json& value);

// Reads a submission object. Throws ModelSubmissionFormatError for a value
// that is not an object, a missing or non-text "markerId", a text key with a
// non-text value, or a non-numeric "iconID".
ModelSubmission readModelSubmission(const nlohmann::json& object);

}  // namespace orvane::community
