#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "community/feedback/core/feedback_message.h"
#include "community/feedback/core/feedback_post.h"

namespace orvane::community {

// One message as a conversation shows it.
struct ChatTimelineMessage {
  bool staff = false;  // written by the team
  std::string text;
  std::optional<base::DateTime> time;
  std::vector<FeedbackAttachment> attachments;
  std::string authorName;
  bool opening = false;   // the post's own text, not a thread reply
  std::string messageId;  // empty for the opening message
  bool editable = false;  // the viewer may edit and delete it
  bool edited = false;
  bool own = false;       // the viewer's; drawn on the right
  friend bool operator==(const ChatTimelineMessage&, const ChatTimelineMessage&) = default;
};

// The user's own conversation of `post`: its opening message (left out when
// it has neither text nor attachments), then every message of the post in
// order; whatever the team did not write is the user's.
std::vector<ChatTimelineMessage> messagesOfPost(const FeedbackPost& post);

// Whether `b` after `a` starts a new run of messages: another side or
// author, another local day, or more than 30 minutes later. Messages without
// a time break only by side or author.
bool groupBreak(const ChatTimelineMessage& a, const ChatTimelineMessage& b);

// One item of the timeline: a date chip before the first message of a local
// day, a space between messages (larger between runs), or a message row.
struct ChatTimelineItem {
  enum class Kind { dateChip, space, groupSpace, message };
  Kind kind;
  std::size_t index = 0;              // the message, for dateChip and message
  bool isFirstInGroup = false;
  bool isLastInGroup = false;
  friend bool operator==(const ChatTimelineItem&, const ChatTimelineItem&) = default;
};

// The items of a message list, in order.
std::vector<ChatTimelineItem> layOutTimeline(const std::vector<ChatTimelineMessage>& messages);

// The line below a bubble: the clock text (given only for the last message
// of a run) and `editedText` when the message was edited, joined with " · ".
std::string messageMetaLine(std::optional<std::string> clock, bool edited, std::string_view editedText);

}  // namespace orvane::community
