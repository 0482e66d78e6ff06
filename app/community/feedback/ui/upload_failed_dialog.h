#pragma once

#include "community/feedback/core/feedback_submit_error.h"
#include "community/feedback/ui/feedback_form_config.h"

class QWidget;

namespace orvane::community {

// The dialog shown when attachments of a message did not upload: which ones
// (each name in double quotation marks) and why, and whether to send the
// message without them. Pops true ("feedback-send-anyway") or false.
QWidget* uploadFailedDialog(const FeedbackFormConfig& config, const FeedbackAttachmentUploadException& failure);

}  // namespace orvane::community
