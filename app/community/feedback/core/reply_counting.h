#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "community/feedback/core/feedback_post.h"

namespace orvane::community {

// Whether the viewer wrote `message` of `post`: a message marked as the
// viewer's; else not one of the administrators'; else, in a private post,
// every message (there only the author and the administrators write).
bool isOwnMessage(const FeedbackPost& post, const FeedbackMessage& message);

// Whether the backend's read time of `post` is at or after the message's time.
bool isReadOnServer(const FeedbackPost& post, const FeedbackMessage& message);

// The replies of `post` that the viewer has not read, when the first `seen`
// messages (clamped to the message count) were seen: the messages after the
// viewer's last own one (or after the seen ones, when that is later) that are
// neither own nor read on the server.
int countUnreadReplies(const FeedbackPost& post, int seen);

// The later of the running time and `next`; `next` when there is no running one.
base::DateTime latestTime(const std::optional<base::DateTime>& running, const base::DateTime& next);

// The stored records of what the viewer has seen, from their preference
// texts; an absent, empty, unreadable or non-object text gives an empty map.
// Seen counts: post id -> message count (a value that is no integer counts 0).
std::map<std::string, int> readSeenCounts(const std::optional<std::string>& text);
// The older record: post id -> text whose part before the first "|" is a count.
std::map<std::string, std::string> readLegacySeen(const std::optional<std::string>& text);
// Seen times: post id -> newest message time seen; unreadable times are skipped.
std::map<std::string, base::DateTime> readSeenAt(const std::optional<std::string>& text);

// The count before the first "|" of an older record's value; 0 when it is no number.
int legacySeenCount(std::string_view value);

// The preference texts of the seen counts and of the seen times (UTC ISO-8601).
std::string writeSeenCounts(const std::map<std::string, int>& counts);
std::string writeSeenAt(const std::map<std::string, base::DateTime>& times);

}  // namespace orvane::community
