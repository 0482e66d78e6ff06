#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace orvane::community {

// A push message of the feedback channel, as the native push layer hands it
// over ("tapped", "received", the "pendingTap" of "initialize"): what
// concerns the user that happened on the backend. Built only by
// parseFeedbackPushMessage, so every field has passed its check.
struct FeedbackPushMessage {
  // The release ("app_update"), the feedback post ("feedback_reply") or the
  // marker carrying the model (the two model types).
  std::string targetId;
  // The backend's id of this message, 1 to 128 characters (code points).
  std::string messageId;
  // The account the message is meant for, 1 to 128 characters (code points).
  std::string ownerId;
  // "feedback_reply", "model_approved", "model_review_result" or "app_update".
  std::string type;
  // Only for the two model types.
  std::optional<std::string> modelId;

  bool operator==(const FeedbackPushMessage&) const = default;
};

// A push map that is no valid message; the text names the field and what
// was wrong with it.
class FeedbackPushMessageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message of a push map. Throws FeedbackPushMessageError naming the
// first check that failed: not a map, an unknown type, a target, message,
// owner or (model types) model id of the wrong form.
FeedbackPushMessage parseFeedbackPushMessage(const nlohmann::json& value);

// The message of a push map, or none when parseFeedbackPushMessage refuses
// it (invalid push maps are ignored).
std::optional<FeedbackPushMessage> readFeedbackPushMessage(const nlohmann::json& value);

// The type, owner id, target id and message id joined by ":": what tells a
// message already handled.
std::string pushMessageKey(const FeedbackPushMessage& message);

bool isAppUpdateMessage(const FeedbackPushMessage& message);
// "model_approved" or "model_review_result".
bool isModelMessage(const FeedbackPushMessage& message);

// The four texts of a handled tap as the native side takes them back
// ("acknowledgeTap"): "targetId", "type", "ownerId", "messageId".
nlohmann::json pushTapAcknowledgement(const FeedbackPushMessage& message);

}  // namespace orvane::community
