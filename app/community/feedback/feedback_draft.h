#pragma once

#include <optional>

#include "community/feedback/core/feedback_contact.h"

namespace orvane::community {

// The preference the feedback form keeps its unsent draft under, as the JSON
// text of feedbackContactToJson; removed once the message is sent.
inline constexpr const char* kFeedbackDraftPreference = "feedback_draft_v1";

// The stored draft, or none when there is none or it cannot be read (which is
// logged). Never fails.
std::optional<FeedbackContact> loadFeedbackDraft();

}  // namespace orvane::community
