/*
 * Reads replies of the community functions with two degrees of strictness.
 * readCommunityReplyObject throws when the body as a whole is unusable, while the two readers of
 * parsed JSON skip whatever does not fit and return the rest. An empty slice or watch can
 * therefore mean either no data or an unexpected shape.
 */
#include "community/feedback/core/community_replies.h"

#include <cmath>

#include "base/json_parse.h"
#include "community/feedback/core/feedback_message.h"
#include "community/feedback/core/feedback_submissions_reply.h"

namespace orvane::community {

nlohmann::json readCommunityReplyObject(std::string_view body, std::string_view source) {
  nlohmann::json reply;
  try {
    reply = base::parseJson(body);
  } catch (const nlohmann::json::parse_error& error) {
    throw FeedbackReplyFormatError(std::string(source) + ": the reply is not JSON (" + error.what() + ")");
  }
  if (!reply.is_object()) throw FeedbackReplyFormatError(std::string(source) + ": the reply is not a JSON object");
  return reply;
}

PublicFeedbackSlice readPublicFeedbackSlice(const nlohmann::json& reply) {
  PublicFeedbackSlice slice;
  if (!reply.is_object()) return slice;
  const auto result = reply.find("result");
  if (result == reply.end() || !result->is_object()) return slice;
  if (const auto results = result->find("results"); results != result->end() && results->is_array()) {
    for (const nlohmann::json& element : *results) {
      if (element.is_object()) slice.items.push_back(element);
    }
  }
  // Read apart from the list, so a page whose "results" is missing can still report further posts.
  const auto hasMore = result->find("hasMore");
  slice.hasMore = hasMore != result->end() && hasMore->is_boolean() && hasMore->get<bool>();
  return slice;
}

CommunityUnreadWatch readUnreadWatch(const nlohmann::json& result) {
  CommunityUnreadWatch watch;
  if (!result.is_object()) return watch;
  if (const auto unread = result.find("unread"); unread != result.end() && unread->is_object()) {
    for (const auto& [id, value] : unread->items()) {
      if (!value.is_number()) continue;
      // Reading a double lets large integers and fractions go through one range check before the
      // cast to int.
      const double count = value.get<double>();
      // Counts beyond an int are no reply count; a NaN never passes "> 0".
      if (!(count > 0) || count >= 2147483647.0) continue;
      const int whole = static_cast<int>(std::trunc(count));
      // A fraction below 1 passes the check above but truncates to 0: 0.4 is dropped, 2.9 is
      // stored as 2.
      if (whole > 0) watch.unread[id] = whole;
    }
  }
  if (const auto last = result.find("lastMessageAt"); last != result.end() && last->is_object()) {
    for (const auto& [id, value] : last->items()) {
      // An unreadable time leaves the post out of this map only; its unread count stays.
      if (auto time = feedbackValueTime(&value)) watch.lastMessageAt.emplace(id, *time);
    }
  }
  return watch;
}

}  // namespace orvane::community
