#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "community/feedback/core/feedback_message.h"
#include "community/feedback/core/feedback_post.h"

namespace orvane::community {

// The last message of a post (postMessages order), none when it has none.
std::optional<FeedbackMessage> lastPostMessage(const FeedbackPost& post);

// The time a submission row shows: the last message's, else the post's
// update, else its creation; none when none is known.
std::optional<base::DateTime> submissionActivityTime(const FeedbackPost& post);

// The one-line preview of a submission: the trimmed text of its last
// message, or the trimmed opening text when that is empty or missing.
std::string submissionPreviewText(const FeedbackPost& post);

// The unread badge: empty for none, the count below 100, else "99+".
std::string unreadBadgeText(int count);

// Which date form a submission date takes compared with `now` (both read in
// local time): the clock time on the same day, month and day in the same
// year, the full date otherwise.
enum class SubmissionDateForm { clockTime, monthDay, fullDate };
SubmissionDateForm submissionDateForm(const base::DateTime& time, const base::DateTime& now);

// A guide text trimmed, with a trailing run of ellipses ("..." or "…", in
// any number and mixture) turned into one full stop.
std::string trimGuideText(std::string_view text);

}  // namespace orvane::community
