/*
 * Writes the feedback form's fields as JSON and reads stored texts back. A draft is read strictly,
 * so one member of the wrong type discards all of it, while a remembered contact keeps each member
 * as text whatever its type.
 */
#include "community/feedback/core/feedback_contact.h"

#include "base/json_parse.h"

namespace orvane::community {
namespace {

// The member as a text: empty when absent or null, none when of another type.
std::optional<std::string> textMember(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  // The empty text is a usable default, whereas none makes parseFeedbackDraft give up the draft.
  if (found == object.end() || found->is_null()) return std::string();
  if (!found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

nlohmann::ordered_json feedbackContactToJson(const FeedbackContact& contact) {
  // The ordered type keeps the members in the order of insertion, where plain json would sort them
  // by key.
  nlohmann::ordered_json json;
  json["name"] = contact.name;
  json["email"] = contact.email;
  json["wechatId"] = contact.wechatId;
  json["content"] = contact.content;
  json["type"] = feedbackTypeCode(contact.type);
  return json;
}

std::optional<FeedbackContact> parseFeedbackDraft(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const nlohmann::json draft = base::parseJsonOrDiscarded(text);
  // An empty object passes this check and gives a draft with empty text fields, not none.
  if (draft.is_discarded() || !draft.is_object()) return std::nullopt;
  auto name = textMember(draft, "name");
  auto email = textMember(draft, "email");
  auto wechatId = textMember(draft, "wechatId");
  auto content = textMember(draft, "content");
  const auto type = textMember(draft, "type");
  // A "type" that is a number discards the draft here, while a text with an unknown code only
  // falls back to bugReport below.
  if (!name || !email || !wechatId || !content || !type) return std::nullopt;
  return FeedbackContact{.name = std::move(*name),
                         .email = std::move(*email),
                         .wechatId = std::move(*wechatId),
                         .content = std::move(*content),
                         .type = feedbackTypeFromCode(*type).value_or(FeedbackType::bugReport)};
}

std::map<std::string, std::string> parseFeedbackContact(std::string_view text) {
  std::map<std::string, std::string> contact;
  if (text.empty()) return contact;
  const nlohmann::json stored = base::parseJsonOrDiscarded(text);
  if (stored.is_discarded() || !stored.is_object()) return contact;
  for (const auto& [key, value] : stored.items()) {
    // Texts are taken directly because dump() would put quotes around them: "Ann" is stored as
    // Ann, and the number 42 as 42.
    if (value.is_string()) contact[key] = value.get<std::string>();
    else if (value.is_null()) contact[key] = "";
    else contact[key] = value.dump();
  }
  return contact;
}

}  // namespace orvane::community
