// Fuzzes the reading of the community functions' replies: the reply object,
// the public page, the watch list, and the posts in them, which must read back
// as themselves after writing. The only failure allowed is
// FeedbackReplyFormatError for a body that is not a JSON object.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "community/feedback/core/community_list.h"
#include "community/feedback/core/community_replies.h"
#include "community/feedback/core/feedback_submissions_reply.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::community;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::json reply = readCommunityReplyObject(text, "listPublicFeedback");
    const PublicFeedbackSlice slice = readPublicFeedbackSlice(reply);
    for (const nlohmann::json& item : slice.items) {
      const FeedbackPost post = readFeedbackPost(item);
      if (!(readFeedbackPost(writeFeedbackPost(post)) == post)) orvane::fuzz::finding("a post that does not read back");
    }
    const CommunityListResult merged = mergeCommunityFirstPage({}, slice.items, slice.hasMore, {});
    for (const CommunityListEntry& entry : merged.entries) {
      if (entry.post.objectId.empty()) orvane::fuzz::finding("an entry without an object id");
    }
    const auto result = reply.find("result");
    const CommunityUnreadWatch watch = readUnreadWatch(result == reply.end() ? nlohmann::json() : *result);
    for (const auto& [id, count] : watch.unread) {
      if (count <= 0) orvane::fuzz::finding("a watch count that is not positive");
    }
  } catch (const FeedbackReplyFormatError&) {
  }
  return 0;
}
