/*
 * Converts feedback posts between backend JSON and FeedbackPost, lists their messages for display
 * and compares application names. Reading is lenient: each member falls back to its default, and
 * unreadable thread entries and attachments are skipped. The older single reply stays apart from
 * the thread in the post and in the written JSON; postMessages alone joins the two. A member added
 * to the reader also has to be added to writeFeedbackPost, or it is lost when a post is written
 * and read back.
 */
#include "community/feedback/core/feedback_post.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace orvane::community {
namespace {

// Both affixes are lower case because normalizePackageName compares them with text it has already
// lowered.
constexpr std::string_view kMakerPrefix = "com.orvanephoto.";
constexpr std::string_view kHarmonySuffix = "_hmos";

const nlohmann::json* member(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::string textOr(const nlohmann::json& object, const char* key, std::string fallback = {}) {
  return feedbackValueText(member(object, key)).value_or(std::move(fallback));
}

// Strict on purpose of type: the text "true" or the number 1 does not count as true.
bool isTrue(const nlohmann::json& object, const char* key) {
  const auto* value = member(object, key);
  return value && value->is_boolean() && value->get<bool>();
}

std::string trimmed(std::string_view text) {
  // The parameter is unsigned char because std::isspace is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

FeedbackPost readFeedbackPost(const nlohmann::json& value) {
  FeedbackPost post;
  if (!value.is_object()) return post;
  post.objectId = textOr(value, "objectId");
  post.type = textOr(value, "type");
  // "new" stands in for an absent or null status only; an empty text from the backend is kept.
  post.status = textOr(value, "status", "new");
  post.idea = textOr(value, "idea");
  post.createdAt = feedbackValueTime(member(value, "createdAt"));
  post.updatedAt = feedbackValueTime(member(value, "updatedAt"));
  post.reply = readPostReplyText(value);
  post.packageName = textOr(value, "packageName");
  if (const auto* thread = member(value, "thread"); thread && thread->is_array()) {
    for (const nlohmann::json& element : *thread) {
      if (auto message = parseFeedbackMessage(element)) post.thread.push_back(std::move(*message));
    }
  }
  if (const auto* list = member(value, "attachments"); list && list->is_array()) {
    for (const nlohmann::json& element : *list) {
      if (auto attachment = parseFeedbackAttachment(element)) post.attachments.push_back(std::move(*attachment));
    }
  }
  const auto* visibility = member(value, "visibility");
  // Anything but the exact text "public" reads as private, and "hiddenByAdmin" overrides even
  // that.
  post.isPublic = visibility && visibility->is_string() && *visibility == "public" && !isTrue(value, "hiddenByAdmin");
  post.authorName = textOr(value, "authorName");
  post.locked = isTrue(value, "locked");
  post.readAt = feedbackValueTime(member(value, "readAt"));
  post.mine = isTrue(value, "mine");
  post.ideaEditedAt = feedbackValueTime(member(value, "ideaEditedAt"));
  return post;
}

std::string readPostReplyText(const nlohmann::json& value) {
  if (!value.is_object()) return {};
  for (const char* key : {"reply", "ourReply", "adminReply", "response"}) {
    std::string reply = textOr(value, key);
    // Trimming only decides whether the text is blank; the reply is returned with its white space.
    // With "reply" as "  " and "ourReply" as "Thanks", the result is "Thanks".
    if (!trimmed(reply).empty()) return reply;
  }
  return {};
}

std::vector<FeedbackMessage> postMessages(const FeedbackPost& post) {
  std::vector<FeedbackMessage> messages;
  messages.reserve(post.thread.size() + 1);
  // The single reply has no time of its own, so it borrows the post's update time, which may be
  // none.
  if (!post.reply.empty()) messages.push_back({.author = "admin", .text = post.reply, .time = post.updatedAt});
  messages.insert(messages.end(), post.thread.begin(), post.thread.end());
  return messages;
}

bool isAdminMessage(const FeedbackMessage& message) { return message.author == "admin"; }

namespace {

void putTime(nlohmann::json& object, const char* key, const std::optional<base::DateTime>& time) {
  // An absent time leaves the key out, which feedbackValueTime reads back as none.
  if (time) object[key] = time->toUtc().toIso8601String();
}

nlohmann::json writeAttachments(const std::vector<FeedbackAttachment>& attachments) {
  // Created as an array explicitly, so that an empty list is written as [] and not as null.
  nlohmann::json list = nlohmann::json::array();
  for (const FeedbackAttachment& attachment : attachments) {
    list.push_back({{"name", attachment.name}, {"url", attachment.url}});
  }
  return list;
}

}  // namespace

nlohmann::json writeFeedbackPost(const FeedbackPost& post) {
  // A post hidden by an administrator was read as not public, so it is written as "private" and
  // "hiddenByAdmin" is not carried over.
  nlohmann::json object{{"objectId", post.objectId}, {"type", post.type},       {"status", post.status},
                        {"idea", post.idea},         {"packageName", post.packageName},
                        {"authorName", post.authorName}, {"locked", post.locked}, {"mine", post.mine},
                        {"visibility", post.isPublic ? "public" : "private"}};
  putTime(object, "createdAt", post.createdAt);
  putTime(object, "updatedAt", post.updatedAt);
  putTime(object, "readAt", post.readAt);
  putTime(object, "ideaEditedAt", post.ideaEditedAt);
  // Written under "reply" whichever of the four keys it came from; that key is the first one
  // readPostReplyText tries.
  if (!post.reply.empty()) object["reply"] = post.reply;
  nlohmann::json thread = nlohmann::json::array();
  for (const FeedbackMessage& message : post.thread) {
    nlohmann::json element{{"from", message.author}, {"text", message.text},
                           {"attachments", writeAttachments(message.attachments)},
                           {"id", message.id}, {"mine", message.mine}, {"authorName", message.authorName}};
    putTime(element, "at", message.time);
    putTime(element, "editedAt", message.editTime);
    thread.push_back(std::move(element));
  }
  object["thread"] = std::move(thread);
  object["attachments"] = writeAttachments(post.attachments);
  return object;
}

std::string normalizePackageName(std::string_view name) {
  // The order matters: trimming exposes the ends, and lowering lets the affixes match in any case.
  // " Com.OrvanePhoto.Planner_HMOS" becomes "com.orvanephoto.planner_hmos", then "planner_hmos",
  // then "planner".
  std::string text = trimmed(name);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text.starts_with(kMakerPrefix)) text.erase(0, kMakerPrefix.size());
  if (text.ends_with(kHarmonySuffix)) text.erase(text.size() - kHarmonySuffix.size());
  return text;
}

bool isSameApplication(std::string_view a, std::string_view b) {
  // An empty name matches every other name, so this relation is not transitive and cannot be used
  // to group posts by application.
  if (a.empty() || b.empty()) return true;
  return normalizePackageName(a) == normalizePackageName(b);
}

}  // namespace orvane::community
