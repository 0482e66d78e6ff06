#pragma once

#include "community/feedback/core/feedback_message.h"

namespace orvane::community {

// Whether a message attachment shows as an image thumbnail: it must have an
// address or local bytes, and the lower-cased path of its address (its name
// when the address is empty or unreadable) ends in .jpg, .jpeg, .png, .gif,
// .webp or .heic. The query of an address is not part of its path.
bool isImageAttachment(const FeedbackAttachment& attachment);
// Every other attachment shows as a file chip.
inline bool isFileAttachment(const FeedbackAttachment& attachment) { return !isImageAttachment(attachment); }

}  // namespace orvane::community
