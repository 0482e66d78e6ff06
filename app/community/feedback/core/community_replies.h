#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/date_time.h"

namespace orvane::community {

// One page of the public community board: the post objects as received and
// whether the backend has further posts after it.
struct PublicFeedbackSlice {
  std::vector<nlohmann::json> items;
  bool hasMore = false;
};

// The watched posts of other people: replies the viewer has not read per
// post id (values above 0), and the newest message time of each post.
struct CommunityUnreadWatch {
  std::map<std::string, int> unread;
  std::map<std::string, base::DateTime> lastMessageAt;
  friend bool operator==(const CommunityUnreadWatch&, const CommunityUnreadWatch&) = default;
};

// The JSON object of a community function's reply body. Throws
// FeedbackReplyFormatError naming `source` (the function) for a body that is
// not JSON or whose top level is not an object.
nlohmann::json readCommunityReplyObject(std::string_view body, std::string_view source);

// The page of a "listPublicFeedback" reply object: the objects among
// "result"."results" (an empty list for any other shape) and whether
// "result"."hasMore" is the boolean true.
PublicFeedbackSlice readPublicFeedbackSlice(const nlohmann::json& reply);

// The watch counts of an "orvaneFeedbackWatchUnread" result: "unread"
// entries whose value is a number above 0 (fractions dropped), and
// "lastMessageAt" entries whose value reads as an ISO-8601 time; a missing
// or mistyped member gives an empty map.
CommunityUnreadWatch readUnreadWatch(const nlohmann::json& result);

}  // namespace orvane::community
