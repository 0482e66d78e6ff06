#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::community {

// A file attached to a feedback post or message: as the backend lists it a
// name and an address; a file about to be sent from this device carries its
// bytes and media type instead.
struct FeedbackAttachment {
  std::string name;
  std::string url;
  std::optional<std::string> bytes{};
  std::string mediaType{};  // "application/json"
  friend bool operator==(const FeedbackAttachment&, const FeedbackAttachment&) = default;
};

// A picked or prepared attachment of any type: its name, bytes and media type.
using ImageAttachment = FeedbackAttachment;

// One message of a feedback thread.
struct FeedbackMessage {
  std::string author;  // "admin" for the administrators (also when the backend sends none), "user" for the post's side
  std::string text;
  std::optional<base::DateTime> time;
  std::vector<FeedbackAttachment> attachments;
  std::string authorName;
  std::string id;  // empty for messages made on this device
  bool mine = false;
  std::optional<base::DateTime> editTime;
  friend bool operator==(const FeedbackMessage&, const FeedbackMessage&) = default;
};

// The text form of a backend value: none for an absent or null value, a
// string as it is, a number in decimal, anything else as its JSON text.
std::optional<std::string> feedbackValueText(const nlohmann::json* value);

// An ISO-8601 date-time text of the backend as an instant in UTC (a text
// without a zone is read in the device zone), as the posts are written back;
// none when absent or unreadable.
std::optional<base::DateTime> feedbackValueTime(const nlohmann::json* value);

// The attachment of a JSON object ("name", "url"; missing ones read as
// empty); none for another value or when both are empty.
std::optional<FeedbackAttachment> parseFeedbackAttachment(const nlohmann::json& value);

// The message of a JSON object ("from", "text", "at", "attachments", then
// "authorName", "id", "mine", "editedAt"); none for another value and for a
// message with neither text nor a readable attachment. Unreadable
// attachments are skipped; "mine" holds only for the boolean true.
std::optional<FeedbackMessage> parseFeedbackMessage(const nlohmann::json& value);

}  // namespace orvane::community
