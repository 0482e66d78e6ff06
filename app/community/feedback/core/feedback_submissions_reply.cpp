/*
 * Separates two kinds of bad reply: a body that does not parse raises an exception, while valid
 * JSON of another shape gives an empty list, and elements that are not objects are passed over.
 */
#include "community/feedback/core/feedback_submissions_reply.h"

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::community {

std::vector<FeedbackPost> readFeedbackSubmissionsReply(std::string_view body, std::string_view packageName) {
  nlohmann::json reply;
  try {
    reply = base::parseJson(body);
  } catch (const nlohmann::json::parse_error& error) {
    throw FeedbackReplyFormatError(std::string("listFeedbackSubmissions: the reply is not JSON (") + error.what() +
                                   ")");
  }
  std::vector<FeedbackPost> posts;
  if (!reply.is_object()) return posts;
  const auto result = reply.find("result");
  if (result == reply.end() || !result->is_object()) return posts;
  const auto results = result->find("results");
  if (results == result->end() || !results->is_array()) return posts;
  for (const nlohmann::json& element : *results) {
    if (!element.is_object()) continue;
    FeedbackPost post = readFeedbackPost(element);
    // The filter runs on the post as readFeedbackPost returned it, not on the raw element, so the
    // id and package name tested are those the caller receives.
    if (!isSameApplication(post.packageName, packageName) || post.objectId.empty()) continue;
    posts.push_back(std::move(post));
  }
  return posts;
}

}  // namespace orvane::community
