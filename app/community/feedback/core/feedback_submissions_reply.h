#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "community/feedback/core/feedback_post.h"

namespace orvane::community {

// A reply of the feedback listing that is not JSON at all.
class FeedbackReplyFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The posts of a reply of the cloud function "listFeedbackSubmissions": the
// objects of "result"."results" (an empty list when the reply has another
// shape), kept when they are of the application `packageName`
// (isSameApplication) and have an object id, in the order received. Throws
// FeedbackReplyFormatError, naming the function, for a body that is not JSON
// (base::parseJson: also one that nests too deep or holds a number beyond a
// double).
std::vector<FeedbackPost> readFeedbackSubmissionsReply(std::string_view body, std::string_view packageName);

}  // namespace orvane::community
