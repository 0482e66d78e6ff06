// Fuzzes the reading of the feedback listing's reply and of the posts and
// messages in it. The only failure allowed is FeedbackReplyFormatError for a
// body that is not JSON; every post kept has an object id, and every message
// read has a text or an attachment.
#include <cstddef>
#include <cstdint>
#include <string>

#include "community/feedback/core/feedback_submissions_reply.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::community;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    for (const FeedbackPost& post : readFeedbackSubmissionsReply(text, "com.orvanephoto.orvaneearth")) {
      if (post.objectId.empty()) orvane::fuzz::finding("a post without an object id");
      for (const FeedbackMessage& message : post.thread) {
        if (message.text.empty() && message.attachments.empty()) orvane::fuzz::finding("an empty message");
        if (message.author.empty()) orvane::fuzz::finding("a message without an author");
      }
    }
  } catch (const FeedbackReplyFormatError&) {
  }
  return 0;
}
