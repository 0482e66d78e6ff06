#pragma once

#include <qcoro/qcorotask.h>

#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "community/feedback/core/chat_timeline.h"
#include "community/feedback/ui/feedback_form_config.h"

class QWidget;

namespace orvane::community {

enum class ChatMessageAction { copy, edit, deleteMessage };

// One shown conversation's handle, given to each of its message rows: the
// post, whether it is public, and what to do after an edit (false) or a
// delete (true when the post's opening message went).
struct ConversationMessageActions {
  std::string ideaId;
  bool isPublic = false;
  std::function<void(bool openingDeleted)> onChanged;
};

// A full-width dialog button: filled with the accent colour when primary,
// outlined otherwise.
class DialogActionButton : public QPushButton {
 public:
  DialogActionButton(const FeedbackFormConfig& config, const QString& label, bool primary, QWidget* parent = nullptr);
};

// A round badge tinted with `colour` holding the icon (a symbol) in it.
QWidget* dialogBadgeIcon(const QColor& colour, const QString& symbol);
// A tile with the icon above the label; without `onTap` it does not react.
QWidget* sheetActionTile(const FeedbackFormConfig& config, const QString& symbol, const QString& label,
                         std::function<void()> onTap, const char* id = nullptr);

// The sheet of a message's actions: copy (only with a text), edit, delete.
// Ids "feedback-message-copy", "feedback-message-edit", "feedback-message-delete".
QWidget* messageActionsSheet(const FeedbackFormConfig& config, bool hasText,
                             std::function<void(ChatMessageAction)> onSelect);
// The delete confirmation; with `alsoPublicPost` it says that the post leaves
// the community page. Pops true ("feedback-message-delete-confirm") or false.
QWidget* deleteMessageDialog(const FeedbackFormConfig& config, bool alsoPublicPost);
// The edit dialog ("feedback-message-edit-field"): pops the trimmed text on
// save, nothing on cancel. Save needs a text unless the message has files.
QWidget* editMessageDialog(const FeedbackFormConfig& config, const QString& initialText, bool hasAttachments);

// The long-press of an own message: the sheet, then copy, or the edit or
// delete dialog and its request. A failure is shown once; nothing changes.
QCoro::Task<> runMessageAction(const QWidget* context, ConversationMessageActions actions, FeedbackFormConfig config,
                               ChatTimelineMessage message);
// The trimmed text on the clipboard, and "Message copied.".
void copyMessageText(const QWidget* context, const FeedbackFormConfig& config, const ChatTimelineMessage& message);

// The public link's text on the clipboard, and "Link copied." while
// `context` is still shown.
void copyPublicLink(const QWidget* context, const FeedbackFormConfig& config, const std::string& link);

}  // namespace orvane::community
