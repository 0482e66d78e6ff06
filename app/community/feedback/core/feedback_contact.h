#pragma once

#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "community/feedback/core/feedback_type.h"

namespace orvane::community {

// What the user typed into the feedback form: who they are, how to reach
// them, the message and its kind. The form keeps it as a draft so that an
// unsent message survives closing the form or the application.
struct FeedbackContact {
  std::string name;
  std::string email;
  std::string wechatId;
  std::string content;
  FeedbackType type = FeedbackType::bugReport;

  friend bool operator==(const FeedbackContact&, const FeedbackContact&) = default;
};

// {"name", "email", "wechatId", "content", "type": the kind's code}.
nlohmann::ordered_json feedbackContactToJson(const FeedbackContact& contact);

// A stored draft: none for an empty text, a text that is not JSON, a value
// that is not an object, or a member that is neither a text nor null. A
// missing member is empty; a missing or unknown "type" reads as bugReport.
std::optional<FeedbackContact> parseFeedbackDraft(std::string_view text);

// A remembered contact: every member of a JSON object as text (a text as it
// is, a number or other value as its JSON text, null as the empty text);
// empty for an empty text, a text that is not JSON or a value that is not an
// object.
std::map<std::string, std::string> parseFeedbackContact(std::string_view text);

}  // namespace orvane::community
