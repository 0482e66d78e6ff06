#pragma once

#include <optional>
#include <string>

#include "community/feedback/core/feedback_message.h"

namespace orvane::community {

// A plan title made usable as a file name: trimmed ("Plan" when absent or
// blank), every run of \ / : * ? " < > | and control characters made one "_",
// runs of "_" folded, one leading and one trailing "_" dropped; "Plan" when
// nothing is left.
std::string planFileName(const std::optional<std::string>& title);

// The active plan attached to a feedback message: `planFileName` of its title
// followed by ".ruv", the plan's JSON text as bytes, type "application/json".
FeedbackAttachment planAttachment(const std::optional<std::string>& title, std::string planJson);

}  // namespace orvane::community
