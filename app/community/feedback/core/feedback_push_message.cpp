/*
 * Checks a push map field by field and builds a message from it, or refuses it with the name of
 * the failing field. The type is settled first, because it decides which field holds the target
 * and whether a model id is required. parseFeedbackPushMessage throws on the first failure, and
 * readFeedbackPushMessage turns that into none. The remaining functions classify a finished
 * message or derive a key and an acknowledgement from it, without checking it again.
 */
#include "community/feedback/core/feedback_push_message.h"

#include "base/unicode_text.h"
#include "community/feedback/core/lower_hex.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace orvane::community {
namespace {

// The field that names the message's target, per type.
struct TypeRule {
  std::string_view type;
  std::string_view targetField;
};
// A type missing here is refused as unknown. The model types are also listed in
// parseFeedbackPushMessage and isModelMessage, so a new one has to be added in all three places.
constexpr std::array<TypeRule, 4> kTypes{{
    {"feedback_reply", "ideaId"},
    {"model_approved", "markerId"},
    {"model_review_result", "markerId"},
    {"app_update", "releaseId"},
}};

// Marked noreturn because callers go on to use the value they have just tested, with no return
// after the call.
[[noreturn]] void refuse(std::string_view what) {
  throw FeedbackPushMessageError("Feedback push message: " + std::string(what) + ".");
}

bool isAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// ^[a-zA-Z0-9]{1,32}$
bool isShortAlnumId(std::string_view text) {
  return !text.empty() && text.size() <= 32 && std::all_of(text.begin(), text.end(), isAsciiAlnum);
}

// The text of `field`; refuses a missing or non-text value.
const std::string& textField(const nlohmann::json& map, std::string_view field) {
  // The returned reference points into the map, so the map has to outlive it.
  const auto it = map.find(field);
  if (it == map.end()) refuse("\"" + std::string(field) + "\" is missing");
  if (!it->is_string()) refuse("\"" + std::string(field) + "\" is not a text");
  return it->get_ref<const std::string&>();
}

std::string boundedText(const nlohmann::json& map, std::string_view field) {
  const std::string& text = textField(map, field);
  // Characters are code points: an id in another script is as long as it reads, not as its bytes.
  const std::size_t characters = base::decodeUtf8(text).size();
  if (characters < 1 || characters > 128) refuse("\"" + std::string(field) + "\" is not 1 to 128 characters");
  return text;
}

}  // namespace

FeedbackPushMessage parseFeedbackPushMessage(const nlohmann::json& value) {
  if (!value.is_object()) refuse("not a map");
  const auto typeIt = value.find("type");
  if (typeIt == value.end() || !typeIt->is_string()) refuse("no type");
  const auto& type = typeIt->get_ref<const std::string&>();
  const auto rule = std::find_if(kTypes.begin(), kTypes.end(), [&](const TypeRule& r) { return r.type == type; });
  if (rule == kTypes.end()) refuse("unknown type \"" + type + "\"");

  const std::string field(rule->targetField);
  const std::string& target = textField(value, field);
  // The release id has a stricter form than other targets. One that passes also passes the general
  // check below, as 32 hexadecimal digits are 32 letters or digits.
  if (type == "app_update" && !isLowerHex(target, 32)) {
    refuse("\"releaseId\" is not 32 lower-case hexadecimal digits");
  }
  if (!isShortAlnumId(target)) refuse("\"" + field + "\" is not 1 to 32 letters or digits");

  // Braced initialisers run in order, so when "messageId" and "ownerId" are both wrong, the error
  // names "messageId".
  FeedbackPushMessage message{.targetId = target,
                              .messageId = boundedText(value, "messageId"),
                              .ownerId = boundedText(value, "ownerId"),
                              .type = type,
                              .modelId = std::nullopt};
  if (type == "model_approved" || type == "model_review_result") {
    // Required for the two model types; with another type a "modelId" in the map is ignored and
    // the field stays empty.
    const std::string& model = textField(value, "modelId");
    if (!isShortAlnumId(model)) refuse("\"modelId\" is not 1 to 32 letters or digits");
    message.modelId = model;
  }
  return message;
}

std::optional<FeedbackPushMessage> readFeedbackPushMessage(const nlohmann::json& value) {
  try {
    // Only a refusal becomes none; an exception of another type still reaches the caller.
    return parseFeedbackPushMessage(value);
  } catch (const FeedbackPushMessageError&) {
    return std::nullopt;
  }
}

std::string pushMessageKey(const FeedbackPushMessage& message) {
  // For example, type "feedback_reply", owner "u1", target "p7" and message "m3" give
  // "feedback_reply:u1:p7:m3". The model id is not part of the key.
  return message.type + ":" + message.ownerId + ":" + message.targetId + ":" + message.messageId;
}

bool isAppUpdateMessage(const FeedbackPushMessage& message) { return message.type == "app_update"; }

bool isModelMessage(const FeedbackPushMessage& message) {
  return message.type == "model_approved" || message.type == "model_review_result";
}

nlohmann::json pushTapAcknowledgement(const FeedbackPushMessage& message) {
  // Each inner pair begins with a text, so the library builds a JSON object and not an array of
  // arrays.
  return {{"targetId", message.targetId},
          {"type", message.type},
          {"ownerId", message.ownerId},
          {"messageId", message.messageId}};
}

}  // namespace orvane::community
