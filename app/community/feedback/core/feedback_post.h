#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "community/feedback/core/feedback_message.h"

namespace orvane::community {

// A feedback post of the cloud backend: the opening text ("idea"), its
// thread with the administrators, its attachments and its visibility.
struct FeedbackPost {
  std::string objectId;
  std::string type;            // the kind's wire code, such as "bug_report"
  std::string status = "new";
  std::string idea;
  std::optional<base::DateTime> createdAt;
  std::optional<base::DateTime> updatedAt;
  std::string reply;           // the administrators' older single reply
  std::string packageName;     // the application that sent it
  std::vector<FeedbackMessage> thread;
  std::vector<FeedbackAttachment> attachments;
  bool isPublic = false;
  std::string authorName;
  bool locked = false;
  std::optional<base::DateTime> readAt;
  bool mine = false;
  std::optional<base::DateTime> ideaEditedAt;
  friend bool operator==(const FeedbackPost&, const FeedbackPost&) = default;
};

// The post of a JSON object; a missing or mistyped member takes its default
// (a value that is not an object gives an empty post).
FeedbackPost readFeedbackPost(const nlohmann::json& value);

// The administrators' older single reply of a post object: the first of
// "reply", "ourReply", "adminReply" and "response" whose text is not blank;
// empty when none is.
std::string readPostReplyText(const nlohmann::json& value);

// The messages of a post in display order: the older single reply first (as
// the administrators', dated at the post's update) when there is one, then
// the thread. Its length is the post's message count.
std::vector<FeedbackMessage> postMessages(const FeedbackPost& post);

// Whether the administrators wrote `message`.
bool isAdminMessage(const FeedbackMessage& message);

// The post as a backend object, which readFeedbackPost reads back as the
// same post (local attachment bytes are not written).
nlohmann::json writeFeedbackPost(const FeedbackPost& post);

// Trimmed and lower-cased, without a leading "com.orvanephoto." and then a
// trailing "_hmos": the editions of the application read the same.
std::string normalizePackageName(std::string_view name);

// Whether two package names are of the same application: true when either
// is empty, else when both normalise to the same text.
bool isSameApplication(std::string_view a, std::string_view b);

}  // namespace orvane::community
