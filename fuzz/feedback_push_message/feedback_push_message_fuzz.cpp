// Fuzzes the reading of a feedback push map from the native push layer. The
// bytes are parsed as JSON (when they are not, there is nothing to read);
// the only failure allowed is FeedbackPushMessageError, and a message read
// keeps every field within its limits. The same bytes go to the reader of
// the update availability reply, which fails only with
// UpdateAvailabilityError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "community/feedback/core/feedback_push_message.h"
#include "community/feedback/core/update_identity.h"
#include "support/finding.h"

namespace {

// Characters of parsed JSON text (well-formed UTF-8): the bytes that start one.
std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

bool outOfBounds(std::string_view id) { return id.empty() || characterCount(id) > 128; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::community;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    readUpdateAvailability(200, text);
  } catch (const UpdateAvailabilityError&) {
  }
  const nlohmann::json value = orvane::base::parseJsonOrDiscarded(text);
  if (value.is_discarded()) return 0;
  try {
    const FeedbackPushMessage message = parseFeedbackPushMessage(value);
    if (outOfBounds(message.messageId)) orvane::fuzz::finding("a message id out of bounds");
    if (outOfBounds(message.ownerId)) orvane::fuzz::finding("an owner id out of bounds");
    if (message.targetId.empty() || message.targetId.size() > 32) orvane::fuzz::finding("a target id out of bounds");
    if (isModelMessage(message) != message.modelId.has_value()) orvane::fuzz::finding("a model id on the wrong type");
    if (!readFeedbackPushMessage(value)) orvane::fuzz::finding("the two readers disagree");
    pushMessageKey(message);
  } catch (const FeedbackPushMessageError&) {
    if (readFeedbackPushMessage(value)) orvane::fuzz::finding("the two readers disagree");
  }
  return 0;
}
