#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

#include "community/feedback/ui/feedback_form_config.h"

class QWidget;

namespace orvane::community {

// What to attach, as the attachment source sheet answers.
enum class ChatAttachmentAction { image, file, plan };

// The sheet of the composer's add button: one row of three tiles, "Add
// image" ("feedback-attach-image"), "Add file" ("feedback-attach-file") and
// "Attach plan" ("feedback-attach-plan"); each pops its action's name.
QWidget* attachmentSourceSheet(const FeedbackFormConfig& config);

// Shows the sheet over `context`; none when it is dismissed.
QCoro::Task<std::optional<ChatAttachmentAction>> chooseAttachmentSource(const QWidget* context,
                                                                        FeedbackFormConfig config);

}  // namespace orvane::community
