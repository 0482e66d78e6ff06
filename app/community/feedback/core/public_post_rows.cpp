#include "community/feedback/core/public_post_rows.h"

#include "base/text_trim.h"

namespace orvane::community {
namespace {

std::string trimmed(std::string_view text) { return std::string(base::trimmedText(text)); }

}  // namespace

std::vector<ChatTimelineMessage> publicPostRows(const FeedbackPost& post, const std::string& viewerName) {
  std::vector<ChatTimelineMessage> rows;
  const auto viewerIs = [&viewerName](const std::string& author) { return !viewerName.empty() && viewerName == author; };
  if (!trimmed(post.idea).empty() || !post.attachments.empty()) {
    rows.push_back({.staff = false, .text = post.idea, .time = post.createdAt, .attachments = post.attachments,
                    .authorName = post.authorName, .opening = true, .messageId = "", .editable = post.mine,
                    .edited = post.ideaEditedAt.has_value(), .own = post.mine || viewerIs(post.authorName)});
  }
  std::vector<FeedbackMessage> messages;
  // The administrators' older single reply comes before the thread.
  if (!trimmed(post.reply).empty()) messages.push_back({.author = "admin", .text = post.reply, .time = post.updatedAt});
  messages.insert(messages.end(), post.thread.begin(), post.thread.end());
  for (const FeedbackMessage& message : messages) {
    const bool staff = message.author == "admin";
    rows.push_back({.staff = staff, .text = message.text, .time = message.time, .attachments = message.attachments,
                    .authorName = staff ? std::string() : message.authorName, .opening = false,
                    .messageId = message.id, .editable = message.mine && !message.id.empty(),
                    .edited = message.editTime.has_value(),
                    .own = !staff && (message.mine || viewerIs(message.authorName))});
  }
  return rows;
}

FeedbackPost withPublicReply(const FeedbackPost& post, const std::string& text, const std::string& viewerName,
                             base::DateTime now) {
  FeedbackPost copy = post;
  copy.updatedAt = now;
  copy.mine = false;
  copy.readAt.reset();
  copy.ideaEditedAt.reset();
  copy.thread.push_back({.author = "user", .text = text, .time = now, .authorName = viewerName});
  return copy;
}

}  // namespace orvane::community
