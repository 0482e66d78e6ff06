#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "community/feedback/core/chat_timeline.h"
#include "community/feedback/core/feedback_post.h"

namespace orvane::community {

// The rows of a public post for the viewer named `viewerName` (empty when
// signed out): the opening row when the post has a text or files, then the
// administrators' older reply, then the thread. A message counts as the
// viewer's own when marked so, or when the viewer's name equals its author's.
std::vector<ChatTimelineMessage> publicPostRows(const FeedbackPost& post, const std::string& viewerName);

// The post shown after the viewer replied `text` at `now`: updated then, its
// thread extended by the reply (from "user", the viewer's name as author, no
// id, not marked as own); not marked as the viewer's, without read and edit
// times.
FeedbackPost withPublicReply(const FeedbackPost& post, const std::string& text, const std::string& viewerName,
                             base::DateTime now);

}  // namespace orvane::community
