/*
 * Reads messages and attachments out of backend JSON without throwing on a mistyped member. Values
 * pass through feedbackValueText, which flattens them to text, and times are parsed from that
 * text. Entries with nothing to show come back as none, and the callers drop them.
 */
#include "community/feedback/core/feedback_message.h"

#include <nlohmann/json.hpp>

namespace orvane::community {
namespace {

// The pointer leads into the caller's JSON and holds only as long as that value lives unchanged.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::string textOr(const nlohmann::json& object, const char* key, std::string fallback = {}) {
  // The fallback replaces an absent or null member only; an empty string stays empty.
  return feedbackValueText(member(object, key)).value_or(std::move(fallback));
}

}  // namespace

std::optional<std::string> feedbackValueText(const nlohmann::json* value) {
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  // A value of another type is kept as text instead of being lost: 12 gives "12" and true gives
  // "true".
  return value->dump();
}

std::optional<base::DateTime> feedbackValueTime(const nlohmann::json* value) {
  const std::string text = feedbackValueText(value).value_or("");
  if (text.empty()) return std::nullopt;
  const std::optional<base::DateTime> time = base::DateTime::tryParse(text);
  if (!time) return std::nullopt;
  return time->toUtc();
}

std::optional<FeedbackAttachment> parseFeedbackAttachment(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  FeedbackAttachment attachment{.name = textOr(value, "name"), .url = textOr(value, "url")};
  if (attachment.name.empty() && attachment.url.empty()) return std::nullopt;
  return attachment;
}

std::optional<FeedbackMessage> parseFeedbackMessage(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  FeedbackMessage message;
  message.author = textOr(value, "from");
  // Covers both a missing "from" and an empty one, which textOr cannot tell apart here.
  if (message.author.empty()) message.author = "admin";
  message.text = textOr(value, "text");
  message.time = feedbackValueTime(member(value, "at"));
  if (const auto* list = member(value, "attachments"); list && list->is_array()) {
    for (const nlohmann::json& element : *list) {
      if (auto attachment = parseFeedbackAttachment(element)) message.attachments.push_back(std::move(*attachment));
    }
  }
  // Has to follow the attachment loop, since a message without text still counts when one
  // attachment was readable.
  if (message.text.empty() && message.attachments.empty()) return std::nullopt;
  message.authorName = textOr(value, "authorName");
  message.id = textOr(value, "id");
  const auto* mine = member(value, "mine");
  message.mine = mine && mine->is_boolean() && mine->get<bool>();
  message.editTime = feedbackValueTime(member(value, "editedAt"));
  return message;
}

}  // namespace orvane::community
